// The bell: a short square-wave beep through SDL's audio, opened at the first ring. Without
// audio the bell is silent, and says nothing of it.
#pragma once

#include <SDL_audio.h>

namespace vellomir {

class SdlBell {
 public:
  SdlBell() = default;
  ~SdlBell();
  SdlBell(const SdlBell&) = delete;
  SdlBell& operator=(const SdlBell&) = delete;

  void Ring();

 private:
  bool Open();

  SDL_AudioDeviceID device_ = 0;
  bool unavailable_ = false;
  bool audioStarted_ = false;
};

}  // namespace vellomir
