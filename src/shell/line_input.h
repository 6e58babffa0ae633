// One-line text entry at the cursor, with a blinking cursor cell.
#pragma once

#include <array>
#include <cstdint>

namespace vellomir {

class Platform;

constexpr int kEntryMaxChars = 255;

// The caller sets `maximum` (1..255) and prefills `text`; LineInput sets `count`.
struct EntryBuffer {
  uint8_t maximum = 64;
  uint8_t count = 0;
  std::array<char, kEntryMaxChars> text{};
};

// Edits the text at the cursor. Left/Right move over the text (Right keeps a prefilled
// character), Backspace erases, RETURN ends with count = the cursor position (the rest of the
// field blanked), ESC ends with count 0. Other control characters (1..31, 127) and keys past
// the maximum ring the bell and change nothing; an extended key's character 0 is typed as any
// other. Example: maximum 8 prefilled "ABCDEFGH", then Right,
// Right, Right, RETURN gives count 3 and "ABC     ".
void LineInput(Platform& platform, EntryBuffer& entry);

}  // namespace vellomir
