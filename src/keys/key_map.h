// Key presses of any host's keyboard in PC terms, from a host-neutral identity of the key and
// its modifiers; the window and the web page turn their own events into a HostKeyPress and
// share this table. Characters come from the host's text input (so the user's layout decides
// them) with the US scan code of the character; everything else comes from the press itself:
// - Return, Esc, Backspace, Tab, the grey keys, F1..F10 (with Shift, Ctrl or Alt their PC
//   scan codes 54h.., 5Eh.., 68h..), Alt+letter or digit (left Alt), Ctrl+letter.
// - The numeric keypad: with NumLock on, or Shift held, a digit key gives its digit with the
//   keypad scan code (Kp4 is '4' with 4Bh, a fine Left); with NumLock off the keys are the
//   grey keys (character 0). Keypad + - * / give their character with 4Eh 4Ah 37h 35h.
// - For keyboards without a keypad, Shift with a grey arrow gives the keypad digit form too
//   (Shift+Left is '4' with 4Bh).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/host_interfaces.h"

namespace vellomir {

// The keys that mean something by themselves; Other for the rest (letters, digits, marks).
enum class HostKey : uint8_t {
  Other,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  Return,
  Escape,
  Backspace,
  Tab,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod,
  KeypadPlus,
  KeypadMinus,
  KeypadMultiply,
  KeypadDivide,
  KeypadEnter,
};

struct HostKeyPress {
  HostKey key = HostKey::Other;
  bool shift = false;
  bool ctrl = false;
  bool leftAlt = false;
  bool rightAlt = false;  // AltGr on many layouts
  bool numLock = false;
  // The letter or digit the key stands for with Alt or Ctrl ('a'..'z', '0'..'9'): the
  // layout's own if it is one, else the one at the same place on a US keyboard; 0 for none.
  char letterOrDigit = 0;
};

// Whether the host's text input that follows a key press belongs to a key already given.
enum class FollowingText : uint8_t { Types, Dropped };

struct KeyPress {
  std::optional<Key> key;  // nothing: the key types through text input, or means nothing here
  FollowingText text = FollowingText::Types;
};

KeyPress MapHostKeyPress(const HostKeyPress& press);

// One character of the host's text input: a printable ASCII character with its US scan code.
std::optional<Key> MapTypedCharacter(char character);

}  // namespace vellomir
