/*
 * Pins how SDL key events turn into the character and scan code pairs the program reads. A press
 * goes one of two ways: MapKeyPress returns the key at once and has the following text dropped, or
 * it returns no key and lets the text through, which MapTypedCharacter then turns into a key. The
 * two answers have to agree, or one press would be typed twice or lost. A combination without
 * meaning yields neither a key nor text.
 */
#include "host/sdl_key_map.h"

#include <gtest/gtest.h>

namespace vellomir {
namespace {

// The scancode is the key's place on the keyboard and sym is what the layout puts there. They are
// separate arguments so that a case can make them disagree. The remaining fields stay zero.
SDL_Keysym Press(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym keysym{};
  keysym.scancode = scancode;
  keysym.sym = sym;
  keysym.mod = mod;
  return keysym;
}

struct PressCase {
  // Names the row in a failure message, as the key values alone would be hard to place.
  const char* what;
  SDL_Keysym keysym;
  // The character comes first, then the scan code. The character is 0 for keys that have none,
  // such as the arrows.
  Key key;
};

TEST(SdlKeyMap_Press, GivesThePcKeysTheProgramReads) {
  // A modifier can change either half of the pair. F1 is 0x3B and F10, nine further, 0x44, but
  // Shift+F1 moves to 0x54. Shift+Tab keeps scan code 0x0F and loses its character. Alt with a
  // digit goes by the key's place: the key at 1 gives 0x78 even where the layout has an ampersand
  // there. Shift+Left gives the same pair as keypad 4 with NumLock, '4' and 0x4B, while Shift+Home
  // stays a plain Home.
  const PressCase kCases[] = {
      {"Return", Press(SDL_SCANCODE_RETURN, SDLK_RETURN), {13, 0x1C}},
      {"Esc", Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), {27, 0x01}},
      {"Backspace", Press(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), {8, 0x0E}},
      {"Tab", Press(SDL_SCANCODE_TAB, SDLK_TAB), {9, 0x0F}},
      {"Shift+Tab", Press(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), {0, 0x0F}},
      {"Left", Press(SDL_SCANCODE_LEFT, SDLK_LEFT), {0, 0x4B}},
      {"Right", Press(SDL_SCANCODE_RIGHT, SDLK_RIGHT), {0, 0x4D}},
      {"Up", Press(SDL_SCANCODE_UP, SDLK_UP), {0, 0x48}},
      {"Down", Press(SDL_SCANCODE_DOWN, SDLK_DOWN), {0, 0x50}},
      {"Home", Press(SDL_SCANCODE_HOME, SDLK_HOME), {0, 0x47}},
      {"End", Press(SDL_SCANCODE_END, SDLK_END), {0, 0x4F}},
      {"PgUp", Press(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), {0, 0x49}},
      {"PgDn", Press(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), {0, 0x51}},
      {"Ins", Press(SDL_SCANCODE_INSERT, SDLK_INSERT), {0, 0x52}},
      {"Del", Press(SDL_SCANCODE_DELETE, SDLK_DELETE), {0, 0x53}},
      {"Shift+Home", Press(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LSHIFT), {0, 0x47}},
      {"F1", Press(SDL_SCANCODE_F1, SDLK_F1), {0, 0x3B}},
      {"F10", Press(SDL_SCANCODE_F10, SDLK_F10), {0, 0x44}},
      {"Shift+F1", Press(SDL_SCANCODE_F1, SDLK_F1, KMOD_RSHIFT), {0, 0x54}},
      {"Ctrl+F2", Press(SDL_SCANCODE_F2, SDLK_F2, KMOD_LCTRL), {0, 0x5F}},
      {"Alt+F10", Press(SDL_SCANCODE_F10, SDLK_F10, KMOD_LALT), {0, 0x71}},
      {"Alt+X", Press(SDL_SCANCODE_X, SDLK_x, KMOD_LALT), {0, 0x2D}},
      {"Alt+3", Press(SDL_SCANCODE_3, SDLK_3, KMOD_LALT), {0, 0x7A}},
      {"Alt on a layout whose key is no letter",
       Press(SDL_SCANCODE_1, SDLK_AMPERSAND, KMOD_LALT),
       {0, 0x78}},
      {"Ctrl+C", Press(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL), {3, 0x2E}},
      // The keypad: digits with NumLock or Shift, the grey meaning without.
      {"Kp4 NumLock", Press(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM), {'4', 0x4B}},
      {"Kp8 Shift", Press(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_LSHIFT), {'8', 0x48}},
      {"Kp0 NumLock", Press(SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM), {'0', 0x52}},
      {"Kp5 NumLock", Press(SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM), {'5', 0x4C}},
      {"Kp6 plain", Press(SDL_SCANCODE_KP_6, SDLK_KP_6), {0, 0x4D}},
      {"Kp7 plain", Press(SDL_SCANCODE_KP_7, SDLK_KP_7), {0, 0x47}},
      {"Kp. plain", Press(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), {0, 0x53}},
      {"Kp+", Press(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), {'+', 0x4E}},
      {"Kp-", Press(SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, KMOD_NUM), {'-', 0x4A}},
      {"Kp Enter", Press(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), {13, 0x1C}},
      // Fine moves without a keypad.
      {"Shift+Left", Press(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LSHIFT), {'4', 0x4B}},
      {"Shift+Right", Press(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RSHIFT), {'6', 0x4D}},
      {"Shift+Up", Press(SDL_SCANCODE_UP, SDLK_UP, KMOD_LSHIFT), {'8', 0x48}},
      {"Shift+Down", Press(SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_LSHIFT), {'2', 0x50}},
  };
  for (const PressCase& entry : kCases) {
    KeyPress press = MapKeyPress(entry.keysym);
    // Has to stop the test here, because the next line dereferences the optional.
    ASSERT_TRUE(press.key) << entry.what;
    EXPECT_EQ(*press.key, entry.key) << entry.what;
    // The text input the host makes of such a key must not type it a second time.
    EXPECT_EQ(press.text, FollowingText::Dropped) << entry.what;
  }
}

TEST(SdlKeyMap_Press, TypingKeysComeAsTextInput) {
  // Shift alone does not make a letter a direct key, and the right Alt does not count as the Alt
  // of the table above: with the left one, a letter such as X gives a key with character 0.
  const SDL_Keysym kTyping[] = {
      Press(SDL_SCANCODE_A, SDLK_a),
      Press(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT),
      Press(SDL_SCANCODE_SPACE, SDLK_SPACE),
      Press(SDL_SCANCODE_SLASH, SDLK_SLASH),
      Press(SDL_SCANCODE_Q, SDLK_q, KMOD_RALT),  // AltGr types what the layout says
  };
  for (const SDL_Keysym& keysym : kTyping) {
    KeyPress press = MapKeyPress(keysym);
    EXPECT_FALSE(press.key) << keysym.sym;
    // With no key returned, the text is the only way the character can arrive, so it must not be
    // dropped.
    EXPECT_EQ(press.text, FollowingText::Types) << keysym.sym;
  }
  // A combination that means nothing gives nothing, and its text is not typed either.
  KeyPress meaningless = MapKeyPress(Press(SDL_SCANCODE_COMMA, SDLK_COMMA, KMOD_LCTRL));
  EXPECT_FALSE(meaningless.key);
  EXPECT_EQ(meaningless.text, FollowingText::Dropped);
  // Keypad 5 has no grey meaning, so without NumLock or Shift it gives no key, whereas its
  // neighbours 4 and 6 become arrows.
  EXPECT_FALSE(MapKeyPress(Press(SDL_SCANCODE_KP_5, SDLK_KP_5)).key);
}

// The scan code names the physical key, so q and Q share 0x10 and differ only in the character.
TEST(SdlKeyMap_Text, CharactersGetTheirUsScanCodes) {
  EXPECT_EQ(MapTypedCharacter('q'), (Key{'q', 0x10}));
  EXPECT_EQ(MapTypedCharacter('Q'), (Key{'Q', 0x10}));
  EXPECT_EQ(MapTypedCharacter(':'), (Key{':', 0x27}));
  EXPECT_EQ(MapTypedCharacter(' '), (Key{' ', 0x39}));
  EXPECT_EQ(MapTypedCharacter('~'), (Key{'~', 0x29}));
  // Tab already comes as a key press with its text dropped; accepting it here as well would open a
  // second way in.
  EXPECT_EQ(MapTypedCharacter('\t'), std::nullopt);
  // 0xC3 begins a two-byte UTF-8 character and is not a character of its own. Where char is signed
  // the value is negative, so it must not pass as a small number.
  EXPECT_EQ(MapTypedCharacter(char(0xC3)), std::nullopt);
}

}  // namespace
}  // namespace vellomir
