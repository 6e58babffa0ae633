// Hosts for benchmarks of code that never waits: no keys (a wait would end the run), a clock
// that never sleeps and a printer that takes every byte.
#pragma once

#include <cstdint>

#include "platform/host_interfaces.h"

namespace vellomir {

class NoKeys : public KeySource {
 public:
  void AwaitKey(TypeAhead&, int64_t) override { throw HostStop{}; }
};

class NoClock : public Clock {
 public:
  int64_t NowMicros() override { return 0; }
  void SleepMicros(int64_t) override {}
};

class NoPrinter : public PrinterSink {
 public:
  uint8_t Initialise() override { return 0x90; }
  uint8_t Send(uint8_t) override { return 0x90; }
};

}  // namespace vellomir
