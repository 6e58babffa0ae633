#include "printers/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vellomir {

FilePrinter::~FilePrinter() {
  if (file_) std::fclose(file_);
}

uint8_t FilePrinter::Send(uint8_t byte) {
  if (failed_) return kPrinterIoError;
  if (!file_) {
    const int descriptor = OpenPrinterPath(path_, O_CREAT | O_TRUNC);
    if (descriptor >= 0 && !(file_ = ::fdopen(descriptor, "wb"))) ::close(descriptor);
    if (!file_) {
      Fail(std::strerror(errno));
      return kPrinterIoError;
    }
  }
  if (std::fputc(byte, file_) == EOF) {
    Fail(std::string("cannot write: ") + std::strerror(errno));
    return kPrinterIoError;
  }
  return kPrinterReady;
}

bool FilePrinter::Flush() {
  if (file_ && !failed_ && std::fflush(file_) != 0) {
    Fail(std::string("cannot write: ") + std::strerror(errno));
  }
  return !failed_;
}

void FilePrinter::Fail(const std::string& what) {
  failed_ = true;
  SetError("printer " + path_ + ": " + what);
}

}  // namespace vellomir
