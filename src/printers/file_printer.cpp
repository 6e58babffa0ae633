#include "printers/file_printer.h"

#include <cerrno>
#include <cstring>

namespace vellomir {

FilePrinter::~FilePrinter() {
  if (file_) std::fclose(file_);
}

uint8_t FilePrinter::Send(uint8_t byte) {
  if (failed_) return kPrinterIoError;
  if (!file_) {
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) {
      Fail(std::strerror(errno));
      return kPrinterIoError;
    }
  }
  if (std::fputc(byte, file_) == EOF) {
    Fail("cannot write");
    return kPrinterIoError;
  }
  return kPrinterReady;
}

bool FilePrinter::Flush() {
  if (file_ && std::fflush(file_) != 0) Fail("cannot write");
  return !failed_;
}

void FilePrinter::Fail(const std::string& what) {
  failed_ = true;
  SetError("printer " + path_ + ": " + what);
}

}  // namespace vellomir
