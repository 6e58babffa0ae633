/*
 * Keeps a canvas of one palette index a dot and encodes it as a palette PNG on request. Draw,
 * Outline and Label all paint through Put, which does the clipping, so they need no bounds checks
 * of their own. Later painting replaces earlier.
 */
#include "convert/sheet.h"

#include "files/png_files.h"
#include "platform/charset.h"

namespace vellomir {
namespace {

// In the order of SheetColour, whose values are the indexes: 2 is the red of kSheetOutline, 4 the
// grey of kSheetFrame.
const std::vector<PaletteColour> kSheetPalette = {
    {255, 255, 255}, {0, 0, 0}, {220, 0, 0}, {255, 240, 160}, {190, 190, 190}};

}  // namespace

Sheet::Sheet(int widthDots, int heightLines)
    : widthDots_(widthDots),
      heightLines_(heightLines),
      dots_(size_t(widthDots) * size_t(heightLines), kSheetPaper) {}

void Sheet::Put(int x, int y, SheetColour colour) {
  if (x >= 0 && y >= 0 && x < widthDots_ && y < heightLines_) {
    dots_[size_t(y) * size_t(widthDots_) + size_t(x)] = colour;
  }
}

void Sheet::Draw(const Bitmap& bitmap, int x, int y, int scale) {
  for (int row = 0; row < bitmap.heightLines; ++row) {
    for (int column = 0; column < bitmap.widthDots; ++column) {
      if (!bitmap.Ink(column, row)) continue;
      for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
          // At scale 2, the dot in column 3 of row 1 fills x + 6 to x + 7 and y + 2 to y + 3.
          Put(x + scale * column + dx, y + scale * row + dy, kSheetInk);
        }
      }
    }
  }
}

void Sheet::Outline(int x1, int y1, int x2, int y2, SheetColour colour) {
  for (int x = x1; x <= x2; ++x) {
    Put(x, y1, colour);
    Put(x, y2, colour);
  }
  for (int y = y1; y <= y2; ++y) {
    Put(x1, y, colour);
    Put(x2, y, colour);
  }
}

void Sheet::Label(int x, int y, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = CharacterGlyph(uint8_t(text[i]));
    for (int row = 0; row < kSheetGlyphDots; ++row) {
      for (int column = 0; column < kSheetGlyphDots; ++column) {
        const bool lit = glyph[row] & DotMask(column);
        // Unlit dots are painted too, so a label covers whatever was under its cells. The second
        // character starts at x + 8.
        Put(x + int(i) * kSheetGlyphDots + column, y + row, lit ? kSheetOutline : kSheetLabelPaper);
      }
    }
  }
}

std::vector<uint8_t> Sheet::Png() const {
  std::vector<uint8_t> file;
  EncodePalettePng(widthDots_, heightLines_, dots_, kSheetPalette, file);
  return file;
}

}  // namespace vellomir
