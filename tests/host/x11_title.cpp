/*
 * Asks the X server for the window's name property instead of SDL, so that a test can compare what
 * the desktop sees with what SDL was told.
 */
#include "x11_title.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace vellomir::testing {

std::optional<std::string> X11Title(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  Display* display = info.info.x11.display;
  // Sends the requests still queued and waits until the server has handled them, so the read below
  // doesn't return an older title.
  XSync(display, False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* value = nullptr;
  constexpr long kLongestTitleWords = 256;
  const int read =
      XGetWindowProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_NAME", False),
                         0, kLongestTitleWords, False, XInternAtom(display, "UTF8_STRING", False),
                         &type, &format, &count, &after, &value);
  if (read != Success || value == nullptr) return "";
  std::string title(reinterpret_cast<const char*>(value), count);
  XFree(value);
  return title;
}

}  // namespace vellomir::testing
