// The title on today's machines. The start-up's pauses (the title drawing dot by dot, then the
// credits) were made for a 4.77 MHz PC and last about 19 s. In the window, Esc or Space pressed
// before the program first waits for a key completes the start-up at once: from then until
// that first wait every pause passes in no time, and the key is used up, not passed to the
// program. The program still makes every pause; only the host's clock moves on without
// sleeping, so the platform's delay path ends each pause at once.
//
//   TitleSkip skip;
//   // a live key:                  if (!skip.TakesKey(key)) queue it;
//   // the clock the platform sees: NowMicros() { return skip.Now(hostMicros); }
//   // a pause of `micros`:         sleep for skip.RealPartOf(micros);
//   // the program waits for a key: skip.StartUpEnded();
#pragma once

#include <cstdint>

#include "platform/host_interfaces.h"

namespace vellomir {

class TitleSkip {
 public:
  // True when `key` is Esc or Space pressed during the start-up: the skip begins and the key
  // is used up. Any other key, and every key afterwards, is the program's.
  bool TakesKey(Key key);
  // The program waits for a key for the first time: pauses last their time again.
  void StartUpEnded();
  // How much of a pause of `micros` must really pass: none while skipping, the pause then
  // counted as time gone by.
  int64_t RealPartOf(int64_t micros);
  // The time the platform sees: the host's time and every pause skipped.
  int64_t Now(int64_t hostMicros) const { return hostMicros + skippedMicros_; }
  bool Skipping() const { return skipping_; }
  // Until the program first waits for a key.
  bool StartingUp() const { return startingUp_; }

 private:
  bool startingUp_ = true;
  bool skipping_ = false;
  int64_t skippedMicros_ = 0;
};

}  // namespace vellomir
