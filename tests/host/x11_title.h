// The title of a window as a window manager reads it from the X server. Kept apart from the
// tests because Xlib's macros (None, Bool, Status...) clash with names in the program.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace vellomir::testing {

// The UTF-8 name property (_NET_WM_NAME), empty when there is none; nothing when the window
// is not an X11 one.
std::optional<std::string> X11Title(SDL_Window* window);

}  // namespace vellomir::testing
