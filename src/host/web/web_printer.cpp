#include "host/web/web_printer.h"

#include <emscripten.h>

namespace vellomir {

namespace {

EM_JS(void, OfferPrinterJob, (const uint8_t* bytes, size_t count),
      { Module.vellomirPage.printed(HEAPU8.slice(bytes, bytes + count)); });

}  // namespace

uint8_t WebPrinter::Send(uint8_t byte) {
  job_.push_back(byte);
  return kReady;
}

void WebPrinter::EndJob() {
  if (job_.empty()) return;
  OfferPrinterJob(job_.data(), job_.size());
  job_.clear();
}

}  // namespace vellomir
