// The CGA's 16 KB of video memory in the 640 x 200 two-colour layout, with the BIOS text
// services drawn into it through the platform's 8 x 8 character set.
#pragma once

#include <array>
#include <cstdint>

namespace vellomir {

constexpr int kVideoBytes = 16384;
constexpr int kScreenWidthDots = 640;
constexpr int kScreenHeightLines = 200;
constexpr int kScreenWidthBytes = 80;
constexpr int kTextRows = 25;
constexpr int kTextColumns = 80;
constexpr int kCellLines = 8;

// Offset of screen line y (0..199) in video memory: even lines in the first 8 KB, odd lines
// in the second. Line 3 starts at 8,192 + 80 = 8,272.
constexpr int ScreenLineOffset(int y) {
  return 8192 * (y % 2) + kScreenWidthBytes * (y / 2);
}

struct CursorPosition {
  uint8_t row = 0;
  uint8_t column = 0;
  bool operator==(const CursorPosition&) const = default;
};

// A block of text cells, corners included.
struct TextWindow {
  uint8_t topRow = 0;
  uint8_t leftColumn = 0;
  uint8_t bottomRow = 0;
  uint8_t rightColumn = 0;
};

class Video {
 public:
  uint8_t* Memory() { return memory_.data(); }
  const uint8_t* Memory() const { return memory_.data(); }
  // Clears all 16 KB and puts the cursor home. Any mode number is kept as given.
  void SetMode(uint8_t mode);
  uint8_t Mode() const { return mode_; }
  // Rows past 24 and columns past 79 are taken as the last row or column.
  void SetCursor(uint8_t row, uint8_t column);
  CursorPosition Cursor() const { return cursor_; }
  // Draws a character at the cursor (white on black, replacing the cell) and moves the cursor
  // on, wrapping at column 80 and scrolling the whole screen up one row below row 24. Also
  // handles 8 (left without erasing, never past column 0), 13 (column 0) and 10 (next row).
  // 7 takes no place: the bell is the platform's business. Codes without a drawing of their
  // own draw a blank cell.
  void PutCharacter(uint8_t character);
  // Moves the window's text rows up (down) by `count` whole 8-line cell rows over the
  // window's byte columns and blanks the rows freed; a count of 0, or at least the window's
  // height, blanks the window. Corners past the screen are taken as its last row or column.
  // Example: {2, 17, 17, 78} scrolled up by 1 moves rows 3..17 to 2..16 and blanks row 17.
  void ScrollUp(TextWindow window, uint8_t count);
  void ScrollDown(TextWindow window, uint8_t count);

 private:
  void DrawCell(uint8_t character);
  void NextRow();

  std::array<uint8_t, kVideoBytes> memory_{};
  uint8_t mode_ = 3;
  CursorPosition cursor_;
};

}  // namespace vellomir
