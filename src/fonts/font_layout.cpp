/*
 * Builds an empty font in memory: the two sizes, a mask of one cell row and blank glyphs.
 */
#include "fonts/font_layout.h"

#include <algorithm>

namespace vellomir {

GlyphRow CellMaskFor(int widthDots) {
  GlyphRow mask{};
  const BitPlane row(mask.data(), kMaxCellDots, 1, kGlyphRowBytes);
  for (int x = 0; x < widthDots && x < kMaxCellDots; ++x) row.SetDot(x, 0);
  return mask;
}

void MakeNewFont(uint8_t* bytes, int hSize, int vSize) {
  bytes[kHSizeOffset] = static_cast<uint8_t>(hSize);
  bytes[kVSizeOffset] = static_cast<uint8_t>(vSize);
  const GlyphRow mask = CellMaskFor(hSize);
  std::copy(mask.begin(), mask.end(), bytes + kCellMaskOffset);
  // The view finds each glyph through the vSize byte in the buffer, so the sizes have to be stored
  // before the loop.
  MutableFontView font(bytes);
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    std::fill_n(font.GlyphRows(code), kGlyphRowBytes * vSize, uint8_t{0});
    font.Advance(code) = static_cast<uint8_t>(hSize);
  }
}

}  // namespace vellomir
