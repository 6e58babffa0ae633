#include "keys/key_map.h"

#include "keys/pc_keys.h"

namespace vellomir {

namespace {

constexpr KeyPress Given(Key key) {
  return KeyPress{key, FollowingText::Dropped};
}
constexpr KeyPress Nothing() {
  return KeyPress{std::nullopt, FollowingText::Dropped};
}

bool Between(HostKey key, HostKey first, HostKey last) {
  return key >= first && key <= last;
}

int Distance(HostKey key, HostKey first) {
  return static_cast<int>(key) - static_cast<int>(first);
}

// The keypad keys that are not digits: their character, with NumLock's digit form for '.'.
struct KeypadMark {
  HostKey key;
  Key given;
};

constexpr KeypadMark kKeypadMarks[] = {
    {HostKey::KeypadPlus, {'+', kScanKeypadPlus}},
    {HostKey::KeypadMinus, {'-', kScanKeypadMinus}},
    {HostKey::KeypadMultiply, {'*', kScanKeypadStar}},
    {HostKey::KeypadDivide, {'/', kScanKeypadSlash}},
    {HostKey::KeypadEnter, {13, kScanEnter}},
};

std::optional<KeyPress> MapKeypad(const HostKeyPress& press) {
  const bool digits = press.numLock || press.shift;
  if (Between(press.key, HostKey::Keypad0, HostKey::Keypad9)) {
    const int digit = Distance(press.key, HostKey::Keypad0);
    Key key = KeypadDigitKey(digit);
    if (digits) return Given(key);
    if (digit == 5) return Nothing();  // the centre key has no arrow meaning
    return Given(Key{0, key.scanCode});
  }
  if (press.key == HostKey::KeypadPeriod) {
    return Given(digits ? Key{'.', kScanDel} : Key{0, kScanDel});
  }
  for (const KeypadMark& mark : kKeypadMarks) {
    if (mark.key == press.key) return Given(mark.given);
  }
  return std::nullopt;
}

std::optional<KeyPress> MapFunctionKey(const HostKeyPress& press) {
  if (!Between(press.key, HostKey::F1, HostKey::F10)) return std::nullopt;
  const int index = Distance(press.key, HostKey::F1);
  uint8_t first = kScanF1;
  if (press.leftAlt || press.rightAlt) {
    first = kScanAltF1;
  } else if (press.ctrl) {
    first = kScanCtrlF1;
  } else if (press.shift) {
    first = kScanShiftF1;
  }
  return Given(Key{0, static_cast<uint8_t>(first + index)});
}

struct GreyKey {
  HostKey key;
  uint8_t scanCode;
  int keypadDigit;  // the keypad key of the same meaning, for Shift's fine form; -1 none
};

constexpr GreyKey kGreyKeys[] = {
    {HostKey::Left, kScanLeft, 4}, {HostKey::Right, kScanRight, 6},
    {HostKey::Up, kScanUp, 8},     {HostKey::Down, kScanDown, 2},
    {HostKey::Home, kScanHome, -1},     {HostKey::End, kScanEnd, -1},
    {HostKey::PageUp, kScanPgUp, -1},   {HostKey::PageDown, kScanPgDn, -1},
    {HostKey::Insert, kScanIns, -1},    {HostKey::Delete, kScanDel, -1},
};

std::optional<KeyPress> MapGreyKey(const HostKeyPress& press) {
  for (const GreyKey& grey : kGreyKeys) {
    if (grey.key != press.key) continue;
    if (press.shift && grey.keypadDigit >= 0) return Given(KeypadDigitKey(grey.keypadDigit));
    return Given(Key{0, grey.scanCode});
  }
  return std::nullopt;
}

std::optional<KeyPress> MapControlKey(const HostKeyPress& press) {
  switch (press.key) {
    case HostKey::Return:
      return Given(Key{13, kScanEnter});
    case HostKey::Escape:
      return Given(Key{27, kScanEscape});
    case HostKey::Backspace:
      return Given(Key{8, kScanBackspace});
    case HostKey::Tab:  // Shift+Tab is the back tab: character 0
      return Given(Key{static_cast<uint8_t>(press.shift ? 0 : 9), kScanTab});
    default:
      return std::nullopt;
  }
}

std::optional<KeyPress> MapCombination(const HostKeyPress& press) {
  if ((!press.leftAlt && !press.ctrl) || press.rightAlt) return std::nullopt;
  std::optional<Key> key;
  if (press.leftAlt && !press.ctrl) {
    key = AltKey(press.letterOrDigit);
  } else if (press.ctrl && !press.leftAlt) {
    key = CtrlKey(press.letterOrDigit);
  }
  // Other combinations type nothing, and neither does what the host's text input makes of them.
  return key ? Given(*key) : Nothing();
}

}  // namespace

KeyPress MapHostKeyPress(const HostKeyPress& press) {
  if (auto given = MapKeypad(press)) return *given;
  if (auto given = MapFunctionKey(press)) return *given;
  if (auto given = MapGreyKey(press)) return *given;
  if (auto given = MapControlKey(press)) return *given;
  // AltGr (the right Alt) is left to text input, since many layouts type characters with it.
  if (auto given = MapCombination(press)) return *given;
  return KeyPress{std::nullopt, FollowingText::Types};
}

std::optional<Key> MapTypedCharacter(char character) {
  return TypedCharacterKey(character);
}

}  // namespace vellomir
