// The browser's key events in PC terms, through the key map every host shares (key_map.h).
// Keys are known by their place (KeyboardEvent.code), characters by what the layout typed
// (KeyboardEvent.key).
#pragma once

#include <emscripten/html5.h>

#include <optional>

#include "keys/key_map.h"

namespace vellomir {

// Which Alt keys are held: the browser reports only "some Alt", so the host follows the
// presses and releases of each.
struct AltKeysHeld {
  bool left = false;
  bool right = false;
};

// Follows the Alt keys through a key event (down or up).
void TrackAltKeys(const EmscriptenKeyboardEvent& event, bool down, AltKeysHeld& held);

HostKeyPress HostKeyPressOf(const EmscriptenKeyboardEvent& event, const AltKeysHeld& held);

// The PC key of a key press, its own or that of the character it types; nothing for keys
// the program has no use for (modifiers alone, F11, F12, anything with the Meta key), which
// the browser keeps.
std::optional<Key> MapBrowserKey(const EmscriptenKeyboardEvent& event, const AltKeysHeld& held);

}  // namespace vellomir
