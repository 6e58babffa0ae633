/*
 * Writes bytes to one descriptor that the first SendBlock opens. A failed open or write sets
 * failed_, which nothing clears, so later blocks are refused; a stall only records an error and
 * can be tried again. Finish closes the file and answers from failed_.
 */
#include "printers/file_printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "printers/printer_wait.h"

namespace vellomir {

FilePrinter::~FilePrinter() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool FilePrinter::Open() {
  if (descriptor_ >= 0) return true;
  descriptor_ = OpenPrinterPath(path_, O_CREAT | O_TRUNC);
  if (descriptor_ < 0) Fail(std::strerror(errno));
  return descriptor_ >= 0;
}

PrinterTaken FilePrinter::SendBlock(const uint8_t* bytes, size_t count) {
  // failed_ is tested before Open: after Finish, opening again would pass O_TRUNC and empty the
  // file.
  if (failed_ || !Open()) return {0, kPrinterIoError};
  const WriteOutcome outcome = WriteWithin(descriptor_, bytes, count, waitMillis_);
  switch (outcome.written) {
    case Written::Whole:
      return {count, kPrinterReady};
    case Written::Stalled:
      // Not failed: the reader may take the byte when it is sent again.
      SetError("printer " + path_ + ": " + TookNothingFor(waitMillis_));
      break;
    case Written::Failed:
      Fail(std::string("cannot write: ") + std::strerror(outcome.error));
      break;
  }
  return {outcome.count, kPrinterIoError};
}

bool FilePrinter::Finish() {
  // close runs before failed_ is tested, so the descriptor is released after an earlier failure
  // too.
  if (descriptor_ >= 0 && ::close(descriptor_) != 0 && !failed_) {
    Fail(std::string("cannot write: ") + std::strerror(errno));
  }
  descriptor_ = -1;
  return !failed_;
}

void FilePrinter::Fail(const std::string& what) {
  failed_ = true;
  SetError("printer " + path_ + ": " + what);
}

}  // namespace vellomir
