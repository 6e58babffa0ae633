/*
 * Turns a browser key event into a PC key in two steps: the event is first described as a
 * HostKeyPress, which the shared key map translates, and a press that map leaves open falls back
 * to the ASCII character typed. Named and keypad keys are found by their place through a table,
 * letters and digits by the character first and the place second. The caller keeps the AltKeysHeld
 * and must update it with TrackAltKeys before mapping the same event, since the right Alt is read
 * from there.
 */
#include "host/web/web_key_map.h"

#include <cstring>
#include <string_view>

namespace vellomir {

namespace {

struct CodeKey {
  std::string_view code;
  HostKey key;
};

constexpr CodeKey kCodeKeys[] = {
    {"ArrowLeft", HostKey::Left},
    {"ArrowRight", HostKey::Right},
    {"ArrowUp", HostKey::Up},
    {"ArrowDown", HostKey::Down},
    {"Home", HostKey::Home},
    {"End", HostKey::End},
    {"PageUp", HostKey::PageUp},
    {"PageDown", HostKey::PageDown},
    {"Insert", HostKey::Insert},
    {"Delete", HostKey::Delete},
    {"Enter", HostKey::Return},
    {"Escape", HostKey::Escape},
    {"Backspace", HostKey::Backspace},
    {"Tab", HostKey::Tab},
    {"F1", HostKey::F1},
    {"F2", HostKey::F2},
    {"F3", HostKey::F3},
    {"F4", HostKey::F4},
    {"F5", HostKey::F5},
    {"F6", HostKey::F6},
    {"F7", HostKey::F7},
    {"F8", HostKey::F8},
    {"F9", HostKey::F9},
    {"F10", HostKey::F10},
    {"Numpad0", HostKey::Keypad0},
    {"Numpad1", HostKey::Keypad1},
    {"Numpad2", HostKey::Keypad2},
    {"Numpad3", HostKey::Keypad3},
    {"Numpad4", HostKey::Keypad4},
    {"Numpad5", HostKey::Keypad5},
    {"Numpad6", HostKey::Keypad6},
    {"Numpad7", HostKey::Keypad7},
    {"Numpad8", HostKey::Keypad8},
    {"Numpad9", HostKey::Keypad9},
    {"NumpadDecimal", HostKey::KeypadPeriod},
    {"NumpadAdd", HostKey::KeypadPlus},
    {"NumpadSubtract", HostKey::KeypadMinus},
    {"NumpadMultiply", HostKey::KeypadMultiply},
    {"NumpadDivide", HostKey::KeypadDivide},
    {"NumpadEnter", HostKey::KeypadEnter},
};

// Whole codes are compared, so "F1" does not match "F10". Letters, digits and F11 are not in the
// table and come back as Other.
HostKey KeyOfCode(std::string_view code) {
  for (const CodeKey& entry : kCodeKeys) {
    if (entry.code == code) return entry.key;
  }
  return HostKey::Other;
}

// The one printable ASCII character the key typed, or 0 ("ArrowLeft", "é" and "" type none).
char TypedCharacter(const EmscriptenKeyboardEvent& event) {
  const std::string_view key(event.key, strnlen(event.key, sizeof(event.key)));
  // The text is UTF-8, so "é" is two bytes and fails the size test, as "Enter" does with five.
  if (key.size() != 1 || key[0] < ' ' || key[0] > '~') return 0;
  return key[0];
}

// Gives 0 for punctuation and for 0 itself, so the result for a key that typed nothing can be
// passed straight in.
char LowerLetterOrDigit(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
  return 0;
}

char LetterOrDigitOf(const EmscriptenKeyboardEvent& event) {
  // A layout that types "a" at KeyQ gives 'a'; Shift+1 typing "!" gives 0 here and falls through
  // to Digit1, which gives '1'.
  if (char own = LowerLetterOrDigit(TypedCharacter(event))) return own;
  // The key at the same place on a US keyboard: "KeyQ", "Digit7".
  const std::string_view code(event.code, strnlen(event.code, sizeof(event.code)));
  constexpr std::string_view kLetter = "Key";
  constexpr std::string_view kDigit = "Digit";
  if (code.size() == kLetter.size() + 1 && code.starts_with(kLetter)) {
    return LowerLetterOrDigit(code.back());
  }
  if (code.size() == kDigit.size() + 1 && code.starts_with(kDigit)) {
    return LowerLetterOrDigit(code.back());
  }
  return 0;
}

// The range test needs Keypad0 to Keypad9 to stay consecutive in HostKey.
bool IsKeypadDigitOrPeriod(HostKey key) {
  return (key >= HostKey::Keypad0 && key <= HostKey::Keypad9) || key == HostKey::KeypadPeriod;
}

}  // namespace

void TrackAltKeys(const EmscriptenKeyboardEvent& event, bool down, AltKeysHeld& held) {
  const std::string_view code(event.code, strnlen(event.code, sizeof(event.code)));
  if (code == "AltLeft") held.left = down;
  if (code == "AltRight") held.right = down;
  // A release outside the page (the window lost focus meanwhile) is never seen.
  if (!event.altKey && !down) held = AltKeysHeld{};
}

HostKeyPress HostKeyPressOf(const EmscriptenKeyboardEvent& event, const AltKeysHeld& held) {
  HostKeyPress press;
  press.key = KeyOfCode(std::string_view(event.code, strnlen(event.code, sizeof(event.code))));
  press.shift = event.shiftKey;
  press.ctrl = event.ctrlKey;
  press.rightAlt = held.right;
  // With both Alt keys held, the press counts as right Alt alone.
  press.leftAlt = event.altKey && !held.right;
  // The browser does not tell NumLock's state, but a keypad digit with NumLock on types it.
  press.numLock = IsKeypadDigitOrPeriod(press.key) && TypedCharacter(event) != 0 && !event.shiftKey;
  press.letterOrDigit = LetterOrDigitOf(event);
  return press;
}

std::optional<Key> MapBrowserKey(const EmscriptenKeyboardEvent& event, const AltKeysHeld& held) {
  if (event.metaKey) return std::nullopt;
  const KeyPress press = MapHostKeyPress(HostKeyPressOf(event, held));
  // Dropped without a key returns empty here, so the character typed is not tried.
  if (press.key || press.text == FollowingText::Dropped) return press.key;
  if (char typed = TypedCharacter(event)) return MapTypedCharacter(typed);
  return std::nullopt;
}

}  // namespace vellomir
