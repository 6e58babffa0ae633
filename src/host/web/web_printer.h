// Printer port 0 of the web page: the virtual printer. Each job is printed on a sheet of its
// own, which the page offers as a PNG download once the job has ended (the rule of
// host_printer.h: at the next initialise, or when the program next waits for a key).
#pragma once

#include <cstdint>

#include "printers/virtual_printer.h"
#include "platform/host_interfaces.h"

namespace vellomir {

class WebPrinter : public PrinterSink {
 public:
  uint8_t Initialise() override;
  uint8_t Send(uint8_t byte) override;
  void Idle() override { EndJob(); }
  // Hands the sheet printed so far to the page, if anything was printed.
  void EndJob();

 private:
  VirtualPrinter printer_;
};

}  // namespace vellomir
