#include "printers/device_printer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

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

uint8_t DevicePrinter::Send(uint8_t byte) {
  if (!Open()) return kPrinterIoError;
  ssize_t written = 0;
  do {
    written = ::write(descriptor_, &byte, 1);
  } while (written < 0 && errno == EINTR);
  if (written == 1) return kPrinterReady;
  SetError("printer device:" + path_ + ": " +
           (written < 0 ? std::strerror(errno) : "the device took nothing"));
  Close();
  return kPrinterIoError;
}

bool DevicePrinter::Finish() {
  const bool closed = descriptor_ < 0 || ::close(descriptor_) == 0;
  descriptor_ = -1;
  return closed;
}

}  // namespace vellomir
