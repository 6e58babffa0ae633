/*
 * Shifts 5-byte font rows to any dot position within a byte, then either merges them into the page
 * buffer or builds an exclusive-or sprite from them for the screen.
 */
#include "tools/text_glyphs.h"

#include <algorithm>

#include "page/page_buffer.h"
#include "shell/screen.h"

namespace vellomir {

ShiftedRow ShiftRow(const uint8_t* row, int shiftDots) {
  uint64_t dots = 0;
  for (int k = 0; k < kGlyphRowBytes; ++k) dots = (dots << 8) | row[k];
  // Eight spare bits are added before shifting, so dots pushed out of the fifth byte land in the
  // sixth: a last byte of 0x01 shifted by 7 ends as 0x02 there.
  dots = (dots << 8) >> shiftDots;
  ShiftedRow shifted{};
  for (int k = kShiftedRowBytes - 1; k >= 0; --k) {
    shifted[static_cast<size_t>(k)] = static_cast<uint8_t>(dots);
    dots >>= 8;
  }
  return shifted;
}

void SetGlyphInPage(PageBuffer& page, const FontView& font, int code, int xDots, int yLines) {
  const int shift = xDots % 8;
  // Mask and glyph take the same shift, so they stay aligned; the mask serves every line.
  const ShiftedRow mask = ShiftRow(font.CellMask(), shift);
  const uint8_t* rows = font.GlyphRows(code);
  const int start = kPageWidthBytes * yLines + xDots / 8;
  for (int i = 0; i < font.VSize(); ++i) {
    const ShiftedRow glyph = ShiftRow(rows + kGlyphRowBytes * i, shift);
    const int first = start + kPageWidthBytes * i;
    uint8_t* line = page.bytes.data() + first;
    // A view moved to the page's bottom by another command lets the last line's span reach
    // past the buffer: what would lie beyond it is left out.
    const int count = std::min(kShiftedRowBytes, kPageBytes - first);
    for (int k = 0; k < count; ++k) {
      // Only dots under the mask are cleared, so neighbours sharing the first or last byte
      // survive.
      line[k] = static_cast<uint8_t>((line[k] & ~mask[static_cast<size_t>(k)]) |
                                     glyph[static_cast<size_t>(k)]);
    }
  }
}

void ToggleTextCursor(Platform& platform, const FontView& font, int xc, int yc) {
  // Sized for the tallest cell, so the font's vSize must not exceed kMaxCellDots.
  std::array<uint8_t, kSpriteHeaderBytes + kShiftedRowBytes * kMaxCellDots> sprite{};
  sprite[0] = kShiftedRowBytes;
  sprite[1] = static_cast<uint8_t>(font.VSize());
  const ShiftedRow row = ShiftRow(font.CellMask(), xc % 8);
  for (int i = 0; i < font.VSize(); ++i) {
    std::copy(row.begin(), row.end(), sprite.begin() + kSpriteHeaderBytes + kShiftedRowBytes * i);
  }
  BlitSprite(platform, sprite.data(), yc, xc / 8, BlitMode::Xor);
}

}  // namespace vellomir
