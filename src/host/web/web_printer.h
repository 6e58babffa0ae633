// Printer port 0 of the web page: the bytes of a job are kept until the program next waits
// for a key, and then offered to the user as a download of the raw printer bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host_interfaces.h"

namespace vellomir {

class WebPrinter : public PrinterSink {
 public:
  uint8_t Initialise() override { return kReady; }
  uint8_t Send(uint8_t byte) override;
  // Hands the job printed so far to the page, if there is one.
  void EndJob();

 private:
  static constexpr uint8_t kReady = 0x90;  // selected, not busy
  std::vector<uint8_t> job_;
};

}  // namespace vellomir
