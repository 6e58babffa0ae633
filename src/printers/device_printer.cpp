/*
 * Writes to a printer device through one descriptor that Initialise or SendBlock opens when needed
 * and later calls reuse. A stalled write leaves it open, while a failed one closes it, so the next
 * call opens the device again. descriptor_ is -1 whenever nothing is open.
 */
#include "printers/device_printer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vellomir {

DevicePrinter::~DevicePrinter() {
  Close();
}

bool DevicePrinter::Open() {
  if (descriptor_ >= 0) return true;
  // Never made: a device that is not there is a printer that is not selected.
  descriptor_ = OpenPrinterPath(path_, 0);
  if (descriptor_ < 0) SetError("printer device:" + path_ + ": " + std::strerror(errno));
  return descriptor_ >= 0;
}

void DevicePrinter::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

PrinterTaken DevicePrinter::SendBlock(const uint8_t* bytes, size_t count) {
  if (!Open()) return {0, kPrinterIoError};
  const WriteOutcome outcome = WriteWithin(descriptor_, bytes, count, waitMillis_);
  switch (outcome.written) {
    case Written::Whole:
      return {count, kPrinterReady};
    case Written::Stalled:
      SetError("printer device:" + path_ + ": the device " + TookNothingFor(waitMillis_));
      break;  // kept open: the same byte goes again
    case Written::Failed:
      SetError("printer device:" + path_ + ": " + std::strerror(outcome.error));
      Close();
      break;
  }
  return {outcome.count, kPrinterIoError};
}

bool DevicePrinter::Finish() {
  // With nothing open this counts as success. The descriptor is forgotten even if close fails, so
  // it is never closed twice.
  const bool closed = descriptor_ < 0 || ::close(descriptor_) == 0;
  descriptor_ = -1;
  return closed;
}

}  // namespace vellomir
