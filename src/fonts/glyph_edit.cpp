/*
 * Turns the dots of a working glyph and copies it out of and into a font. A glyph is taken,
 * changed in its buffer, and reaches the font only when it is put back. Sideways turns load each
 * 5-byte row into one integer, so that dots cross byte borders by a plain shift; up and down turns
 * move whole rows.
 */
#include "fonts/glyph_edit.h"

#include <algorithm>

namespace vellomir {
namespace {

uint64_t RowDots(const uint8_t* row) {
  uint64_t dots = 0;
  for (int k = 0; k < kGlyphRowBytes; ++k) dots = (dots << 8) | row[k];
  return dots;
}

void StoreRowDots(uint8_t* row, uint64_t dots) {
  for (int k = kGlyphRowBytes - 1; k >= 0; --k) {
    row[k] = static_cast<uint8_t>(dots);
    dots >>= 8;
  }
}

// The bit of column c within the 40-dot row value: column 0 is bit 39.
constexpr uint64_t ColumnBit(int column) {
  return uint64_t{1} << (kMaxCellDots - 1 - column);
}

enum class Turn { Left, Right };

void RotateRows(GlyphBuffer& glyph, int hSize, int vSize, Turn turn) {
  const uint64_t first = ColumnBit(0);
  const uint64_t last = ColumnBit(hSize - 1);
  // With hSize 6, first is bit 39 and last bit 34: the difference sets bits 34 to 38, and first
  // adds bit 39. With hSize 1 the difference is 0 and first alone remains.
  const uint64_t cell = (first - last) | first;  // columns 0..hSize-1
  for (int r = 0; r < vSize; ++r) {
    const uint64_t dots = RowDots(glyph.Row(r)) & cell;
    uint64_t turned = 0;
    if (turn == Turn::Left) {
      // Column 0 is shifted to bit 40, which the cell mask drops, so it is put back at the last
      // column.
      turned = ((dots << 1) & cell) | ((dots & first) != 0 ? last : 0);
    } else {
      turned = (dots >> 1) | ((dots & last) != 0 ? first : 0);
    }
    StoreRowDots(glyph.Row(r), turned & cell);
  }
}

}  // namespace

bool GlyphBuffer::IsSet(int row, int column) const {
  return Plane().IsLit(column, row);
}

void GlyphBuffer::ToggleDot(int row, int column) {
  Plane().InvertDot(column, row);
}

void TakeGlyph(GlyphBuffer& glyph, const FontView& font, int code) {
  // Rows below vSize are not copied, so dots of an earlier glyph would stay there without this.
  glyph.bytes.fill(0);
  const uint8_t* rows = font.GlyphRows(code);
  std::copy_n(rows, kGlyphRowBytes * font.VSize(), glyph.bytes.begin());
}

void PutGlyph(const GlyphBuffer& glyph, const MutableFontView& font, int code) {
  std::copy_n(glyph.bytes.begin(), kGlyphRowBytes * font.VSize(), font.GlyphRows(code));
}

void ClearGlyphRows(GlyphBuffer& glyph, int vSize) {
  std::fill_n(glyph.bytes.begin(), kGlyphRowBytes * vSize, uint8_t{0});
}

void RotateGlyphLeft(GlyphBuffer& glyph, int hSize, int vSize) {
  RotateRows(glyph, hSize, vSize, Turn::Left);
}

void RotateGlyphRight(GlyphBuffer& glyph, int hSize, int vSize) {
  RotateRows(glyph, hSize, vSize, Turn::Right);
}

void RotateGlyphUp(GlyphBuffer& glyph, int vSize) {
  std::rotate(glyph.bytes.begin(), glyph.bytes.begin() + kGlyphRowBytes,
              glyph.bytes.begin() + kGlyphRowBytes * vSize);
}

void RotateGlyphDown(GlyphBuffer& glyph, int vSize) {
  std::rotate(glyph.bytes.begin(), glyph.bytes.begin() + kGlyphRowBytes * (vSize - 1),
              glyph.bytes.begin() + kGlyphRowBytes * vSize);
}

}  // namespace vellomir
