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

PrinterTaken DevicePrinter::SendBlock(const uint8_t* bytes, size_t count) {
  if (!Open()) return {0, kPrinterIoError};
  size_t done = 0;
  while (done < count) {
    const ssize_t written = ::write(descriptor_, bytes + done, count - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      SetError("printer device:" + path_ + ": " +
               (written < 0 ? std::strerror(errno) : "the device took nothing"));
      Close();
      return {done, kPrinterIoError};
    }
    done += size_t(written);
  }
  return {count, kPrinterReady};
}

bool DevicePrinter::Finish() {
  const bool closed = descriptor_ < 0 || ::close(descriptor_) == 0;
  descriptor_ = -1;
  return closed;
}

}  // namespace vellomir
