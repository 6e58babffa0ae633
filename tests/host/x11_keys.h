// A key pressed in another client's window, as the X server would deliver it from the
// keyboard: for the message boxes SDL shows with a loop of its own, which the test cannot
// reach through SDL's queue while the box waits. Kept apart from the tests because Xlib's
// macros clash with names in the program.
#pragma once

#include <string>

namespace vellomir::testing {

enum class X11Key { Return, Escape };

// Waits up to `timeoutMillis` for a top-level window titled exactly `title`, then sends it
// the key's press and release on a connection of its own. False when no such window came.
bool PressKeyInWindowTitled(const std::string& title, X11Key key, int timeoutMillis);

}  // namespace vellomir::testing
