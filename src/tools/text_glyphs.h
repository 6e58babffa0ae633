// Setting a glyph into the page and drawing the text cursor: 40-dot rows shifted right by
// 0..7 dots into 48 dots (6 bytes). A row 0x80 0 0 0 0 shifted by 3 is 0x10 0 0 0 0 0.
#pragma once

#include <array>
#include <cstdint>

#include "fonts/font_layout.h"

namespace vellomir {

struct PageBuffer;
class Platform;

constexpr int kShiftedRowBytes = 6;
using ShiftedRow = std::array<uint8_t, kShiftedRowBytes>;

ShiftedRow ShiftRow(const uint8_t* row, int shiftDots);

// Clears the cell (the cell mask's dots, vSize lines) whose top-left dot is (xDots, yLines)
// and sets the glyph's dots of `code` in it. The 6 bytes of each line follow one another in
// the page buffer, so a span past a line's end goes on at the start of the next line. The
// font's sizes are within 1..40 and the cell lies above the page's end.
void SetGlyphInPage(PageBuffer& page, const FontView& font, int code, int xDots, int yLines);

// The cursor of a cell that starts at screen dot xc: the cell mask shifted by xc mod 8, vSize
// rows, drawn at byte column xc / 8 by exclusive-or, so a second call removes it.
void ToggleTextCursor(Platform& platform, const FontView& font, int xc, int yc);

}  // namespace vellomir
