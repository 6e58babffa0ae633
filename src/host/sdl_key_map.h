// SDL's keyboard events in PC terms, through the key map every host shares (key_map.h).
#pragma once

#include <SDL_keyboard.h>

#include "keys/key_map.h"

namespace vellomir {

// The host-neutral form of an SDL key press: the keypad by its scan code, the other keys by
// their key code.
HostKeyPress HostKeyPressOf(const SDL_Keysym& keysym);

inline KeyPress MapKeyPress(const SDL_Keysym& keysym) {
  return MapHostKeyPress(HostKeyPressOf(keysym));
}

}  // namespace vellomir
