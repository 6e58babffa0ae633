#include "host/sdl_key_map.h"

#include "host/pc_keys.h"

namespace vellomir {

namespace {

constexpr uint8_t kScanShiftF1 = 0x54;
constexpr uint8_t kScanCtrlF1 = 0x5E;
constexpr uint8_t kScanAltF1 = 0x68;
constexpr uint8_t kScanKeypadSlash = 0x35;

constexpr KeyPress Given(Key key) {
  return KeyPress{key, FollowingText::Dropped};
}
constexpr KeyPress Nothing() {
  return KeyPress{std::nullopt, FollowingText::Dropped};
}

// The keypad digit of an SDL keypad scan code, or -1.
int KeypadDigitOf(SDL_Scancode code) {
  if (code == SDL_SCANCODE_KP_0) return 0;
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) return code - SDL_SCANCODE_KP_1 + 1;
  return -1;
}

std::optional<KeyPress> MapKeypad(const SDL_Keysym& keysym) {
  const bool digits = (keysym.mod & KMOD_NUM) || (keysym.mod & KMOD_SHIFT);
  if (int digit = KeypadDigitOf(keysym.scancode); digit >= 0) {
    Key key = KeypadDigitKey(digit);
    if (digits) return Given(key);
    if (digit == 5) return Nothing();  // the centre key has no arrow meaning
    return Given(Key{0, key.scanCode});
  }
  switch (keysym.scancode) {
    case SDL_SCANCODE_KP_PERIOD:
      return Given(digits ? Key{'.', kScanDel} : Key{0, kScanDel});
    case SDL_SCANCODE_KP_PLUS:
      return Given(Key{'+', kScanKeypadPlus});
    case SDL_SCANCODE_KP_MINUS:
      return Given(Key{'-', kScanKeypadMinus});
    case SDL_SCANCODE_KP_MULTIPLY:
      return Given(Key{'*', kScanKeypadStar});
    case SDL_SCANCODE_KP_DIVIDE:
      return Given(Key{'/', kScanKeypadSlash});
    case SDL_SCANCODE_KP_ENTER:
      return Given(Key{13, kScanEnter});
    default:
      return std::nullopt;
  }
}

std::optional<KeyPress> MapFunctionKey(const SDL_Keysym& keysym) {
  if (keysym.sym < SDLK_F1 || keysym.sym > SDLK_F10) return std::nullopt;
  const int index = keysym.sym - SDLK_F1;
  uint8_t first = kScanF1;
  if (keysym.mod & KMOD_ALT) {
    first = kScanAltF1;
  } else if (keysym.mod & KMOD_CTRL) {
    first = kScanCtrlF1;
  } else if (keysym.mod & KMOD_SHIFT) {
    first = kScanShiftF1;
  }
  return Given(Key{0, static_cast<uint8_t>(first + index)});
}

struct GreyKey {
  SDL_Keycode sym;
  uint8_t scanCode;
  int keypadDigit;  // the keypad key of the same meaning, for Shift's fine form; -1 none
};

constexpr GreyKey kGreyKeys[] = {
    {SDLK_LEFT, kScanLeftArrow, 4}, {SDLK_RIGHT, kScanRightArrow, 6}, {SDLK_UP, kScanUpArrow, 8},
    {SDLK_DOWN, kScanDownArrow, 2}, {SDLK_HOME, kScanHome, -1},       {SDLK_END, kScanEnd, -1},
    {SDLK_PAGEUP, kScanPgUp, -1},   {SDLK_PAGEDOWN, kScanPgDn, -1},   {SDLK_INSERT, kScanIns, -1},
    {SDLK_DELETE, kScanDel, -1},
};

std::optional<KeyPress> MapGreyKey(const SDL_Keysym& keysym) {
  for (const GreyKey& grey : kGreyKeys) {
    if (grey.sym != keysym.sym) continue;
    if ((keysym.mod & KMOD_SHIFT) && grey.keypadDigit >= 0) {
      return Given(KeypadDigitKey(grey.keypadDigit));
    }
    return Given(Key{0, grey.scanCode});
  }
  return std::nullopt;
}

std::optional<KeyPress> MapControlKey(const SDL_Keysym& keysym) {
  switch (keysym.sym) {
    case SDLK_RETURN:
      return Given(Key{13, kScanEnter});
    case SDLK_ESCAPE:
      return Given(Key{27, kScanEscape});
    case SDLK_BACKSPACE:
      return Given(Key{8, kScanBackspace});
    case SDLK_TAB:  // Shift+Tab is the back tab: character 0
      return Given(Key{static_cast<uint8_t>((keysym.mod & KMOD_SHIFT) ? 0 : 9), kScanTab});
    default:
      return std::nullopt;
  }
}

// The letter or digit a key stands for with Alt or Ctrl: the layout's own if it is one, else
// the one at the same place on a US keyboard.
char LetterOrDigitOf(const SDL_Keysym& keysym) {
  if ((keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) ||
      (keysym.sym >= SDLK_0 && keysym.sym <= SDLK_9)) {
    return static_cast<char>(keysym.sym);
  }
  if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
    return static_cast<char>('a' + (keysym.scancode - SDL_SCANCODE_A));
  }
  if (keysym.scancode >= SDL_SCANCODE_1 && keysym.scancode <= SDL_SCANCODE_9) {
    return static_cast<char>('1' + (keysym.scancode - SDL_SCANCODE_1));
  }
  if (keysym.scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

std::optional<KeyPress> MapCombination(const SDL_Keysym& keysym) {
  const bool alt = keysym.mod & KMOD_LALT;
  const bool ctrl = keysym.mod & KMOD_CTRL;
  if ((!alt && !ctrl) || (keysym.mod & KMOD_RALT)) return std::nullopt;
  const char letter = LetterOrDigitOf(keysym);
  std::optional<Key> key;
  if (alt && !ctrl) {
    key = AltKey(letter);
  } else if (ctrl && !alt) {
    key = CtrlKey(letter);
  }
  // Other combinations type nothing, and neither does what the host's text input makes of them.
  return key ? Given(*key) : Nothing();
}

}  // namespace

KeyPress MapKeyPress(const SDL_Keysym& keysym) {
  if (auto press = MapKeypad(keysym)) return *press;
  if (auto press = MapFunctionKey(keysym)) return *press;
  if (auto press = MapGreyKey(keysym)) return *press;
  if (auto press = MapControlKey(keysym)) return *press;
  // AltGr (the right Alt) is left to text input, since many layouts type characters with it.
  if (auto press = MapCombination(keysym)) return *press;
  return KeyPress{std::nullopt, FollowingText::Types};
}

std::optional<Key> MapTypedCharacter(char character) {
  return TypedCharacterKey(character);
}

}  // namespace vellomir
