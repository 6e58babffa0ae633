#include <algorithm>

#include "platform/platform.h"
#include "shell/screen.h"
#include "shell/screen_layout.h"

namespace vellomir {

namespace {

// Writes the text's characters from the cursor on, at most `columns` of them shown; bells
// take no place, so those past the cut still ring. Returns the number shown.
int WriteShown(Platform& platform, std::string_view text, int columns) {
  int shown = 0;
  for (const char c : text) {
    const auto character = static_cast<uint8_t>(c);
    if (character != kCharBell) {
      if (shown == columns) continue;
      ++shown;
    }
    platform.WriteCharacter(character);
  }
  return shown;
}

bool OnScreen(int row, int column) {
  return row >= 0 && row < kTextRows && column >= 0 && column < kTextColumns;
}

}  // namespace

void WriteTextAt(Platform& platform, int row, int column, std::string_view text) {
  if (!OnScreen(row, column)) return;
  platform.SetCursor(static_cast<uint8_t>(row), static_cast<uint8_t>(column));
  WriteShown(platform, text, kTextColumns - column);
}

void WritePrompt(Platform& platform, int row, std::string_view text, Bell bell, int width) {
  if (!OnScreen(row, kPromptColumn)) return;
  const int columns = std::clamp(width, 0, kTextColumns - kPromptColumn);
  platform.SetCursor(static_cast<uint8_t>(row), kPromptColumn);
  for (int shown = WriteShown(platform, text, columns); shown < columns; ++shown) {
    platform.WriteCharacter(' ');
  }
  if (bell == Bell::After) platform.WriteCharacter(kCharBell);
}

void BlankPrompt(Platform& platform, int row) {
  WritePrompt(platform, row, {}, Bell::None);
}

}  // namespace vellomir
