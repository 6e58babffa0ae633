// The host's real time, for the headless runner (the window sleeps in its own way, pumping
// its events).
#pragma once

#include <cstdint>

#include "platform/host_interfaces.h"

namespace vellomir {

class SteadyClock : public Clock {
 public:
  int64_t NowMicros() override;
  void SleepMicros(int64_t micros) override;
};

}  // namespace vellomir
