/*
 * Draws text as dots straight into video memory and keeps no record of the characters, so
 * scrolling moves picture bytes. PutCharacter handles the control codes itself or has DrawCell
 * copy a glyph at the cursor, and NextRow scrolls the full screen once the cursor is on the last
 * row. Both scrolls clip their window first, then copy the rows that stay and blank the rest.
 */
#include "platform/video.h"

#include <algorithm>
#include <cstring>

#include "platform/charset.h"

namespace vellomir {

namespace {

constexpr uint8_t kBackspace = 8;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kBell = 7;
constexpr uint8_t kLastRow = kTextRows - 1;
constexpr uint8_t kLastColumn = kTextColumns - 1;

uint8_t* CellLine(uint8_t* memory, int row, int column, int line) {
  return memory + ScreenLineOffset(row * kCellLines + line) + column;
}

// The window with its corners kept on the screen; false when nothing of it is left.
bool ClipWindow(TextWindow& window) {
  window.bottomRow = std::min(window.bottomRow, kLastRow);
  window.rightColumn = std::min(window.rightColumn, kLastColumn);
  return window.topRow <= window.bottomRow && window.leftColumn <= window.rightColumn;
}

int WidthBytes(const TextWindow& window) {
  return window.rightColumn - window.leftColumn + 1;
}

void CopyCellRow(uint8_t* memory, const TextWindow& window, int fromRow, int toRow) {
  for (int line = 0; line < kCellLines; ++line) {
    std::memmove(CellLine(memory, toRow, window.leftColumn, line),
                 CellLine(memory, fromRow, window.leftColumn, line), WidthBytes(window));
  }
}

void BlankCellRow(uint8_t* memory, const TextWindow& window, int row) {
  for (int line = 0; line < kCellLines; ++line) {
    std::memset(CellLine(memory, row, window.leftColumn, line), 0, WidthBytes(window));
  }
}

}  // namespace

void Video::SetMode(uint8_t mode) {
  mode_ = mode;
  memory_.fill(0);
  cursor_ = {};
}

void Video::SetCursor(uint8_t row, uint8_t column) {
  cursor_ = {std::min(row, kLastRow), std::min(column, kLastColumn)};
}

void Video::PutCharacter(uint8_t character) {
  switch (character) {
    case kBell:
      return;
    case kBackspace:
      if (cursor_.column > 0) --cursor_.column;
      return;
    case kCarriageReturn:
      cursor_.column = 0;
      return;
    case kLineFeed:
      NextRow();
      return;
    default:
      DrawCell(character);
      // The wrap happens as soon as column 79 is drawn, so the cursor never rests at column 80.
      if (++cursor_.column == kTextColumns) {
        cursor_.column = 0;
        NextRow();
      }
  }
}

void Video::DrawCell(uint8_t character) {
  const uint8_t* glyph = CharacterGlyph(character);
  for (int line = 0; line < kCellLines; ++line) {
    *CellLine(memory_.data(), cursor_.row, cursor_.column, line) = glyph[line];
  }
}

void Video::NextRow() {
  if (cursor_.row < kLastRow) {
    ++cursor_.row;
    return;
  }
  ScrollUp({0, 0, kLastRow, kLastColumn}, 1);
}

void Video::ScrollUp(TextWindow window, uint8_t count) {
  if (!ClipWindow(window)) return;
  int heightRows = window.bottomRow - window.topRow + 1;
  // Zero rows to move leaves the whole window to the blanking loop below.
  int moveRows = count == 0 || count >= heightRows ? 0 : heightRows - count;
  // From the top down, so that each row is read before another is copied over it.
  for (int i = 0; i < moveRows; ++i) {
    CopyCellRow(memory_.data(), window, window.topRow + count + i, window.topRow + i);
  }
  for (int row = window.topRow + moveRows; row <= window.bottomRow; ++row) {
    BlankCellRow(memory_.data(), window, row);
  }
}

void Video::ScrollDown(TextWindow window, uint8_t count) {
  if (!ClipWindow(window)) return;
  int heightRows = window.bottomRow - window.topRow + 1;
  int moveRows = count == 0 || count >= heightRows ? 0 : heightRows - count;
  // From the bottom up, the reverse of ScrollUp, for the same reason. Rows 2..17 down by 2: 14
  // rows move, 15 to 17 first and 2 to 4 last, then rows 2 and 3 are blanked.
  for (int i = 0; i < moveRows; ++i) {
    CopyCellRow(memory_.data(), window, window.bottomRow - count - i, window.bottomRow - i);
  }
  for (int row = window.topRow; row <= window.bottomRow - moveRows; ++row) {
    BlankCellRow(memory_.data(), window, row);
  }
}

}  // namespace vellomir
