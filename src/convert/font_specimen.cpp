/*
 * Checks a font file and draws its glyphs on a Sheet, one grid cell a character, then encodes the
 * sheet as a PNG. The checks run in a fixed order: the head must be present before the cell sizes
 * are read from it, and the sizes must be valid before the file length they call for is worked
 * out. The png output is assigned only after all of them pass.
 */
#include "convert/font_specimen.h"

#include <algorithm>

#include "convert/sheet.h"
#include "fonts/font_layout.h"

namespace vellomir {
namespace {

constexpr int kScale = 2;
constexpr int kColumns = 16;
// Rounded up, so the last, partly filled row is counted.
constexpr int kRows = (kGlyphCount + kColumns - 1) / kColumns;  // 6
constexpr int kMarginDots = 8;
constexpr int kLabelLines = kSheetGlyphDots + 4;  // the character, then a gap
constexpr int kAdvanceMarkLines = 4;

// Copies one glyph out of the font's bit plane into a Bitmap, the form Sheet::Draw takes.
Bitmap GlyphBitmap(const FontView& font, int code) {
  Bitmap glyph(font.HSize(), font.VSize());
  const ConstBitPlane rows = font.GlyphPlane(code);
  for (int y = 0; y < font.VSize(); ++y) {
    for (int x = 0; x < font.HSize(); ++x) {
      if (rows.IsLit(x, y)) glyph.SetInk(x, y);
    }
  }
  return glyph;
}

}  // namespace

bool FontSpecimenPng(const std::vector<uint8_t>& file, std::vector<uint8_t>& png,
                     std::string& error) {
  if (file.size() < size_t(kFontHeaderBytes)) {
    error = "not a font file (shorter than its " + std::to_string(kFontHeaderBytes) + "-byte head)";
    return false;
  }
  // The view reads up to the buffer's size, so the file is copied into one that large.
  std::vector<uint8_t> bytes(std::max(file.size(), size_t(kFontBufferBytes)), 0);
  std::copy(file.begin(), file.end(), bytes.begin());
  const FontView font(bytes.data());
  if (!font.HasCellSizes()) {
    error = "not a font file (cell of " + std::to_string(font.HSize()) + " x " +
            std::to_string(font.VSize()) + " dots; both must be 1..40)";
    return false;
  }
  if (file.size() < size_t(FontFileBytes(font.VSize()))) {
    error = "the font file ends before its last glyph (" + std::to_string(file.size()) + " of " +
            std::to_string(FontFileBytes(font.VSize())) + " bytes)";
    return false;
  }
  // The enlarged cell plus one frame dot on each side: a font 10 dots wide gives 2 * 10 + 2 = 22.
  const int frameWidth = kScale * font.HSize() + 2;
  // At least three label characters wide, so narrow fonts still get evenly spaced columns: 22 is
  // raised to 24, and the margin makes 32.
  const int cellWidth = std::max(frameWidth, 3 * kSheetGlyphDots) + kMarginDots;
  const int cellHeight = kLabelLines + kScale * font.VSize() + 2 + kAdvanceMarkLines + kMarginDots;
  Sheet sheet(2 * kMarginDots + kColumns * cellWidth, 2 * kMarginDots + kRows * cellHeight);
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    const int index = code - kFirstGlyphCode;
    // The remainder gives the column and the quotient the row: 'A' (65) has index 33, so column 1
    // of row 2, both counted from 0.
    const int x = kMarginDots + index % kColumns * cellWidth;
    const int y = kMarginDots + index / kColumns * cellHeight;
    sheet.Label(x, y, std::string(1, char(code)));
    const int frameTop = y + kLabelLines;
    sheet.Outline(x, frameTop, x + frameWidth - 1, frameTop + kScale * font.VSize() + 1,
                  kSheetFrame);
    // One dot in from the frame on both axes, so the glyph does not paint over it.
    sheet.Draw(GlyphBitmap(font, code), x + 1, frameTop + 1, kScale);
    // The advance: where the next character's cell begins.
    const int advanceX = x + 1 + kScale * font.Advance(code);
    for (int line = 0; line < kAdvanceMarkLines; ++line) {
      // The frame's bottom line is at + 1, so the mark starts on the line just below it.
      sheet.Put(advanceX, frameTop + kScale * font.VSize() + 2 + line, kSheetOutline);
    }
  }
  png = sheet.Png();
  return true;
}

}  // namespace vellomir
