// Printer port 0 to a printer device (a USB line printer such as /dev/usb/lp0, a parallel
// port, a serial line), opened at the first byte. A device that cannot be opened or refuses a
// write is reported to the program as not selected, so the error prompt lets the user fix the
// printer and go on (the device is opened afresh for the byte sent again) or abandon the job.
#pragma once

#include <cstdint>
#include <string>

#include "printers/host_printer.h"

namespace vellomir {

class DevicePrinter : public HostPrinter {
 public:
  explicit DevicePrinter(std::string path, int waitMillis = kPrinterWaitSeconds * 1000)
      : path_(std::move(path)), waitMillis_(waitMillis) {}
  ~DevicePrinter() override;
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;

  uint8_t Initialise() override { return Open() ? kPrinterReady : kPrinterIoError; }
  uint8_t Send(uint8_t byte) override { return SendBlock(&byte, 1).status; }
  PrinterTaken SendBlock(const uint8_t* bytes, size_t count) override;
  // A device keeps no jobs apart: what it takes is printed.
  bool Finish() override;

 private:
  bool Open();
  void Close();

  std::string path_;
  int waitMillis_;
  int descriptor_ = -1;
};

}  // namespace vellomir
