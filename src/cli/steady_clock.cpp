/*
 * Reads a monotonic microsecond count, meaningful only as differences, and sleeps the calling
 * thread, returning at once for zero or less.
 */
#include "cli/steady_clock.h"

#include <chrono>
#include <thread>

namespace vellomir {

int64_t SteadyClock::NowMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::SleepMicros(int64_t micros) {
  if (micros > 0) std::this_thread::sleep_for(std::chrono::microseconds(micros));
}

}  // namespace vellomir
