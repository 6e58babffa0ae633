/*
 * Turns an SDL key symbol into a host-neutral key press by searching two small tables, then adding
 * the modifiers and a letter or digit. The letter or digit is worked out apart from the tables,
 * which hold none of the main keyboard's, so such a key comes out as Other with its character
 * beside it.
 */
#include "host/sdl_key_map.h"

namespace vellomir {

namespace {

struct SdlScancodeKey {
  SDL_Scancode scancode;
  HostKey key;
};

constexpr SdlScancodeKey kKeypadKeys[] = {
    {SDL_SCANCODE_KP_0, HostKey::Keypad0},
    {SDL_SCANCODE_KP_1, HostKey::Keypad1},
    {SDL_SCANCODE_KP_2, HostKey::Keypad2},
    {SDL_SCANCODE_KP_3, HostKey::Keypad3},
    {SDL_SCANCODE_KP_4, HostKey::Keypad4},
    {SDL_SCANCODE_KP_5, HostKey::Keypad5},
    {SDL_SCANCODE_KP_6, HostKey::Keypad6},
    {SDL_SCANCODE_KP_7, HostKey::Keypad7},
    {SDL_SCANCODE_KP_8, HostKey::Keypad8},
    {SDL_SCANCODE_KP_9, HostKey::Keypad9},
    {SDL_SCANCODE_KP_PERIOD, HostKey::KeypadPeriod},
    {SDL_SCANCODE_KP_PLUS, HostKey::KeypadPlus},
    {SDL_SCANCODE_KP_MINUS, HostKey::KeypadMinus},
    {SDL_SCANCODE_KP_MULTIPLY, HostKey::KeypadMultiply},
    {SDL_SCANCODE_KP_DIVIDE, HostKey::KeypadDivide},
    {SDL_SCANCODE_KP_ENTER, HostKey::KeypadEnter},
};

struct SdlSymKey {
  SDL_Keycode sym;
  HostKey key;
};

constexpr SdlSymKey kSymKeys[] = {
    {SDLK_LEFT, HostKey::Left},
    {SDLK_RIGHT, HostKey::Right},
    {SDLK_UP, HostKey::Up},
    {SDLK_DOWN, HostKey::Down},
    {SDLK_HOME, HostKey::Home},
    {SDLK_END, HostKey::End},
    {SDLK_PAGEUP, HostKey::PageUp},
    {SDLK_PAGEDOWN, HostKey::PageDown},
    {SDLK_INSERT, HostKey::Insert},
    {SDLK_DELETE, HostKey::Delete},
    {SDLK_RETURN, HostKey::Return},
    {SDLK_ESCAPE, HostKey::Escape},
    {SDLK_BACKSPACE, HostKey::Backspace},
    {SDLK_TAB, HostKey::Tab},
    {SDLK_F1, HostKey::F1},
    {SDLK_F2, HostKey::F2},
    {SDLK_F3, HostKey::F3},
    {SDLK_F4, HostKey::F4},
    {SDLK_F5, HostKey::F5},
    {SDLK_F6, HostKey::F6},
    {SDLK_F7, HostKey::F7},
    {SDLK_F8, HostKey::F8},
    {SDLK_F9, HostKey::F9},
    {SDLK_F10, HostKey::F10},
};

// The keypad is tried first and by position, which keeps its Enter apart from Return and its
// digits apart from the top row.
HostKey KeyOf(const SDL_Keysym& keysym) {
  for (const SdlScancodeKey& entry : kKeypadKeys) {
    if (entry.scancode == keysym.scancode) return entry.key;
  }
  for (const SdlSymKey& entry : kSymKeys) {
    if (entry.sym == keysym.sym) return entry.key;
  }
  return HostKey::Other;
}

// The layout's own key code wins. The position on the keyboard serves only when that code is no
// Latin letter or digit: on a Russian layout the key at the A position gives 'a'. The result is 0,
// not '0', when neither applies.
char LetterOrDigitOf(const SDL_Keysym& keysym) {
  if ((keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) ||
      (keysym.sym >= SDLK_0 && keysym.sym <= SDLK_9)) {
    return static_cast<char>(keysym.sym);
  }
  if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
    return static_cast<char>('a' + (keysym.scancode - SDL_SCANCODE_A));
  }
  // SDL numbers these positions 1 to 9 and then 0, so 0 needs a test of its own.
  if (keysym.scancode >= SDL_SCANCODE_1 && keysym.scancode <= SDL_SCANCODE_9) {
    return static_cast<char>('1' + (keysym.scancode - SDL_SCANCODE_1));
  }
  if (keysym.scancode == SDL_SCANCODE_0) return '0';
  return 0;
}

}  // namespace

HostKeyPress HostKeyPressOf(const SDL_Keysym& keysym) {
  HostKeyPress press;
  press.key = KeyOf(keysym);
  // The shift and ctrl masks cover both sides of the keyboard; the two Alt keys stay separate.
  press.shift = keysym.mod & KMOD_SHIFT;
  press.ctrl = keysym.mod & KMOD_CTRL;
  press.leftAlt = keysym.mod & KMOD_LALT;
  press.rightAlt = keysym.mod & KMOD_RALT;
  press.numLock = keysym.mod & KMOD_NUM;
  press.letterOrDigit = LetterOrDigitOf(keysym);
  return press;
}

}  // namespace vellomir
