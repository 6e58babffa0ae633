// SDL's keyboard events in PC terms. Characters come from SDL's text input (so the user's
// layout decides them) with the US scan code of the character; everything else comes from
// the key press itself:
// - Return, Esc, Backspace, Tab, the grey keys, F1..F10 (with Shift, Ctrl or Alt their PC
//   scan codes 54h.., 5Eh.., 68h..), Alt+letter or digit (left Alt), Ctrl+letter.
// - The numeric keypad: with NumLock on, or Shift held, a digit key gives its digit with the
//   keypad scan code (Kp4 is '4' with 4Bh, a fine Left); with NumLock off the keys are the
//   grey keys (character 0). Keypad + - * / give their character with 4Eh 4Ah 37h 35h.
// - For keyboards without a keypad, Shift with a grey arrow gives the keypad digit form too
//   (Shift+Left is '4' with 4Bh).
#pragma once

#include <SDL_keyboard.h>

#include <optional>

#include "platform/host_interfaces.h"

namespace vellomir {

// Whether SDL's text input that follows a key press belongs to a key already given.
enum class FollowingText : uint8_t { Types, Dropped };

struct KeyPress {
  std::optional<Key> key;  // nothing: the key types through text input, or means nothing here
  FollowingText text = FollowingText::Types;
};

KeyPress MapKeyPress(const SDL_Keysym& keysym);

// One character of SDL's text input: a printable ASCII character with its US scan code.
std::optional<Key> MapTypedCharacter(char character);

}  // namespace vellomir
