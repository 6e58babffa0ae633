// The font editor's working copy of a glyph and what its keys do to it, without the screen.
// Rows are 40 dots in 5 bytes (bit 7 of the first byte the leftmost dot); only the first
// hSize dots of the first vSize rows belong to the glyph, the rest stay clear.
//
// Example, hSize 6: a row 128, 0, 0, 0, 0 (column 1) rotated left is 4, 0, 0, 0, 0 (column 6).
#pragma once

#include <array>
#include <cstdint>

#include "fonts/font_layout.h"

namespace vellomir {

constexpr int kGlyphBufferBytes = kGlyphRowBytes * kMaxCellDots;  // 200

struct GlyphBuffer {
  std::array<uint8_t, kGlyphBufferBytes> bytes{};

  uint8_t* Row(int row) { return bytes.data() + kGlyphRowBytes * row; }
  const uint8_t* Row(int row) const { return bytes.data() + kGlyphRowBytes * row; }
  BitPlane Plane() { return BitPlane(bytes.data(), kMaxCellDots, kMaxCellDots, kGlyphRowBytes); }
  ConstBitPlane Plane() const {
    return ConstBitPlane(bytes.data(), kMaxCellDots, kMaxCellDots, kGlyphRowBytes);
  }
  // Columns count from 0 here, as x does in a bit plane.
  bool IsSet(int row, int column) const;
  void ToggleDot(int row, int column);
};

// Clears the buffer and copies the glyph's vSize rows of `code` into it.
void TakeGlyph(GlyphBuffer& glyph, const FontView& font, int code);
// Copies the buffer's vSize rows back into the glyph of `code`.
void PutGlyph(const GlyphBuffer& glyph, const MutableFontView& font, int code);
void ClearGlyphRows(GlyphBuffer& glyph, int vSize);

// Each row turned by one dot within its first hSize dots: left takes column 0 to the last.
void RotateGlyphLeft(GlyphBuffer& glyph, int hSize, int vSize);
void RotateGlyphRight(GlyphBuffer& glyph, int hSize, int vSize);
// The rows turned by one: up takes row 0 to the last row.
void RotateGlyphUp(GlyphBuffer& glyph, int vSize);
void RotateGlyphDown(GlyphBuffer& glyph, int vSize);

}  // namespace vellomir
