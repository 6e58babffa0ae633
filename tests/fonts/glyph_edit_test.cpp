// The glyph buffer's operations: toggling dots and turning rows and columns within the cell.
#include "fonts/glyph_edit.h"

#include <gtest/gtest.h>

namespace vellomir {
namespace {

// Row 0 onwards is counted from the top; the rows not given here are expected to be clear.
GlyphBuffer WithRow(int row, GlyphRow bytes) {
  GlyphBuffer glyph;
  std::copy(bytes.begin(), bytes.end(), glyph.Row(row));
  return glyph;
}

GlyphRow RowOf(const GlyphBuffer& glyph, int row) {
  GlyphRow bytes{};
  std::copy_n(glyph.Row(row), kGlyphRowBytes, bytes.begin());
  return bytes;
}

// A left turn brings column 1 round to column hSize, so the wrap follows the cell width and not
// the 40 dots a row can hold. With hSize 9, the bytes 0x80 0x80 hold columns 1 and 9; these move
// to 9 and 8, which gives 0x01 0x80. The right turn that follows must restore the row exactly.
TEST(GlyphEdit, TurningRowsLeftAndRightWithinTheCellWidth) {
  struct Case {
    int hSize;
    GlyphRow before;
    GlyphRow left;
  };
  const Case cases[] = {
      {6, {128, 0, 0, 0, 0}, {4, 0, 0, 0, 0}},      // column 1 to column 6
      {6, {0x84, 0, 0, 0, 0}, {0x0C, 0, 0, 0, 0}},  // columns 1 and 6
      {1, {128, 0, 0, 0, 0}, {128, 0, 0, 0, 0}},    // one column: no change
      {9, {0x80, 0x80, 0, 0, 0}, {0x01, 0x80, 0, 0, 0}}, {40, {0x80, 0, 0, 0, 1}, {0, 0, 0, 0, 3}},
  };
  for (const Case& c : cases) {
    GlyphBuffer glyph = WithRow(0, c.before);
    RotateGlyphLeft(glyph, c.hSize, 1);
    EXPECT_EQ(RowOf(glyph, 0), c.left) << "hSize " << c.hSize;
    RotateGlyphRight(glyph, c.hSize, 1);
    EXPECT_EQ(RowOf(glyph, 0), c.before) << "hSize " << c.hSize;
  }
}

TEST(GlyphEdit, TurningRowsUpAndDownWithinTheCellHeight) {
  GlyphBuffer glyph = WithRow(0, {0xF0, 0, 0, 0, 0});
  RotateGlyphUp(glyph, 8);
  EXPECT_EQ(RowOf(glyph, 7), (GlyphRow{0xF0, 0, 0, 0, 0}));
  EXPECT_EQ(RowOf(glyph, 0), GlyphRow{});
  EXPECT_EQ(RowOf(glyph, 8), GlyphRow{});  // rows past vSize stay clear
  RotateGlyphDown(glyph, 8);
  EXPECT_EQ(RowOf(glyph, 0), (GlyphRow{0xF0, 0, 0, 0, 0}));

  // With a height of one the row wraps onto itself, so neither turn may lose it.
  GlyphBuffer single = WithRow(0, {0x80, 0, 0, 0, 0});
  RotateGlyphUp(single, 1);
  RotateGlyphDown(single, 1);
  EXPECT_EQ(RowOf(single, 0), (GlyphRow{0x80, 0, 0, 0, 0}));
}

TEST(GlyphEdit, ToggleDotAndTakeAndPutTheRowsOfAGlyph) {
  GlyphBuffer glyph;
  glyph.ToggleDot(39, 39);
  EXPECT_TRUE(glyph.IsSet(39, 39));
  // The highest bit of a byte is its leftmost dot, so dot 39 of row 39 is the lowest bit of the
  // last byte.
  EXPECT_EQ(glyph.bytes.back(), 1);
  glyph.ToggleDot(39, 39);
  EXPECT_FALSE(glyph.IsSet(39, 39));

  std::array<uint8_t, kFontBufferBytes> font{};
  MakeNewFont(font.data(), 6, 2);
  const MutableFontView view(font.data());
  view.GlyphRows('B')[5] = 0xFC;  // row 1
  // Filling the buffer first proves that TakeGlyph also clears the rows a font of height 2 does
  // not have, such as row 2.
  glyph.bytes.fill(0xFF);
  TakeGlyph(glyph, view, 'B');
  EXPECT_EQ(RowOf(glyph, 1), (GlyphRow{0xFC, 0, 0, 0, 0}));
  EXPECT_EQ(RowOf(glyph, 2), GlyphRow{});
  glyph.ToggleDot(0, 0);
  PutGlyph(glyph, view, 'C');
  EXPECT_EQ(view.GlyphRows('C')[0], 0x80);
  EXPECT_EQ(view.GlyphRows('C')[5], 0xFC);
  EXPECT_EQ(view.Advance('C'), 6);  // rows only
}

}  // namespace
}  // namespace vellomir
