#include "x11_keys.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <thread>

namespace vellomir::testing {

namespace {

constexpr int kPollMillis = 20;

// The top-level window of that title, or 0.
Window FindTopLevel(Display* display, const std::string& title) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    return 0;
  }
  Window found = 0;
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    // The name's bytes as set, whatever their encoding says (SDL's box gives UTF-8).
    XTextProperty name{};
    if (XGetWMName(display, children[i], &name) && name.value) {
      const std::string text(reinterpret_cast<const char*>(name.value), name.nitems);
      if (text == title) found = children[i];
      XFree(name.value);
    }
  }
  if (children) XFree(children);
  return found;
}

void SendKey(Display* display, Window window, KeySym symbol) {
  XKeyEvent event{};
  event.display = display;
  event.window = window;
  event.root = DefaultRootWindow(display);
  event.same_screen = True;
  event.keycode = XKeysymToKeycode(display, symbol);
  event.type = KeyPress;
  XSendEvent(display, window, True, KeyPressMask, reinterpret_cast<XEvent*>(&event));
  event.type = KeyRelease;
  XSendEvent(display, window, True, KeyReleaseMask, reinterpret_cast<XEvent*>(&event));
  XFlush(display);
}

}  // namespace

bool PressKeyInWindowTitled(const std::string& title, X11Key key, int timeoutMillis) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
  Window window = 0;
  while ((window = FindTopLevel(display, title)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMillis));
  }
  if (window != 0) {
    // The box draws itself and starts taking keys once it is mapped; give it a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * kPollMillis));
    SendKey(display, window, key == X11Key::Return ? XK_Return : XK_Escape);
  }
  XCloseDisplay(display);
  return window != 0;
}

}  // namespace vellomir::testing
