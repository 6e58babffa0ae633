// Standard error sent nowhere for the length of a scope. The libraries beneath SDL write their
// own lines there when a device or a display is missing (ALSA's eight for no sound card,
// libwayland's for no XDG_RUNTIME_DIR), though SDL reports the same failure to its caller, who
// says it in the program's words or, where nothing is lost, not at all.
//
//   { QuietStderr quiet; SDL_InitSubSystem(SDL_INIT_AUDIO); }
#pragma once

namespace vellomir {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;  // the standard error to put back; -1 when it was left alone
};

}  // namespace vellomir
