#include "host/web/web_printer.h"

#include <emscripten.h>

#include "printers/host_printer.h"

namespace vellomir {

namespace {

// The sheet's rows (`rowBytes` apart, bit 7 the leftmost pixel, 1 ink); rows from `rowsMade`
// down to `height` are blank paper.
EM_JS(void, OfferPrinterSheet,
      (const uint8_t* rows, int rowBytes, int rowsMade, int width, int height), {
        Module.vellomirPage.printed(HEAPU8.slice(rows, rows + rowBytes * rowsMade), rowBytes,
                                    rowsMade, width, height);
      });

}  // namespace

uint8_t WebPrinter::Initialise() {
  EndJob();
  return kPrinterReady;
}

uint8_t WebPrinter::Send(uint8_t byte) {
  printer_.Take(byte);
  return kPrinterReady;
}

void WebPrinter::EndJob() {
  if (!printer_.Touched()) return;
  const int rowsMade = printer_.RowsMade();
  OfferPrinterSheet(rowsMade > 0 ? printer_.Row(0) : nullptr, VirtualPrinter::kRowBytes,
                    rowsMade, VirtualPrinter::kSheetWidthPixels, printer_.HeightPixels());
  printer_.Reset();
}

}  // namespace vellomir
