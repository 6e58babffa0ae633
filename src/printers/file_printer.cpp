#include "printers/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vellomir {

FilePrinter::~FilePrinter() {
  if (file_) std::fclose(file_);
}

bool FilePrinter::Open() {
  if (file_) return true;
  const int descriptor = OpenPrinterPath(path_, O_CREAT | O_TRUNC);
  if (descriptor >= 0 && !(file_ = ::fdopen(descriptor, "wb"))) ::close(descriptor);
  if (!file_) Fail(std::strerror(errno));
  return file_ != nullptr;
}

PrinterTaken FilePrinter::SendBlock(const uint8_t* bytes, size_t count) {
  if (failed_ || !Open()) return {0, kPrinterIoError};
  const size_t written = std::fwrite(bytes, 1, count, file_);
  if (written < count) {
    Fail(std::string("cannot write: ") + std::strerror(errno));
    return {written, kPrinterIoError};
  }
  return {count, kPrinterReady};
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
