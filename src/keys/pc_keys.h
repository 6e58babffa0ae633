// Keys in PC terms: the US keyboard's scan codes for typed characters, the extended keys and
// the Alt and Ctrl forms, as the BIOS keyboard service reports them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/host_interfaces.h"
#include "platform/scan_codes.h"

namespace vellomir {

// A printable ASCII character (32..126) as typed on a US keyboard, shift included: 'a' and
// 'A' both come with 1Eh. Nothing for other codes.
std::optional<Key> TypedCharacterKey(char character);

// Alt with a letter or digit: character 0 and the BIOS's Alt scan code (Alt+A is 1Eh, Alt+1
// is 78h, Alt+0 81h). Nothing for other characters.
std::optional<Key> AltKey(char letterOrDigit);

// Ctrl with a letter: the control character (Ctrl+C is 3) with the letter's scan code.
std::optional<Key> CtrlKey(char letter);

// The keypad's digit keys with NumLock on: the digit with the keypad scan code (4 is '4' with
// 4Bh, the scan code of Left).
Key KeypadDigitKey(int digit);

// F1..F10 (number 1..10): character 0 with 3Bh..44h.
Key FunctionKey(int number);

// The keys of a key script named by a word: Left, Enter, F5, Kp4, KpPlus and so on (any case).
std::optional<Key> NamedKey(std::string_view name);

}  // namespace vellomir
