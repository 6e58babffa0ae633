// Setting glyphs into the page: shifted rows, the cell cleared first, spans past a line's end
// and the page's end.
#include "tools/text_glyphs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "page/page_buffer.h"

namespace vellomir {
namespace {

struct GlyphPage {
  GlyphPage() : page(std::make_unique<PageBuffer>()), font(FontFileBytes(2)) {
    MakeNewFont(font.data(), 12, 2);
    const MutableFontView view(font.data());
    view.GlyphRows('X')[0] = 0xFF;      // row 0: dots 0..7
    view.GlyphRows('X')[5 + 1] = 0xF0;  // row 1: dots 8..11
  }
  FontView View() const { return FontView(font.data()); }
  std::unique_ptr<PageBuffer> page;
  std::vector<uint8_t> font;
};

TEST(TextGlyphs, ShiftRowMovesFortyDotsIntoFortyEight) {
  const uint8_t row[5] = {0x80, 0, 0, 0, 0x01};
  EXPECT_EQ(ShiftRow(row, 0), (ShiftedRow{0x80, 0, 0, 0, 0x01, 0}));
  EXPECT_EQ(ShiftRow(row, 3), (ShiftedRow{0x10, 0, 0, 0, 0, 0x20}));
  EXPECT_EQ(ShiftRow(row, 7), (ShiftedRow{0x01, 0, 0, 0, 0, 0x02}));
}

TEST(TextGlyphs, TheCellIsClearedThenTheGlyphSetAtADotOffset) {
  GlyphPage g;
  g.page->bytes.fill(0xFF);
  SetGlyphInPage(*g.page, g.View(), 'X', 13, 4);
  // Dots 13..24 of lines 4 and 5 are the cell; row 0 inks 13..20, row 1 inks 21..24.
  EXPECT_EQ(g.page->Line(4)[1], 0xFF);  // dots 8..12 kept, 13..15 ink
  EXPECT_EQ(g.page->Line(4)[2], 0xF8);  // 16..20 ink, 21..23 cleared
  EXPECT_EQ(g.page->Line(4)[3], 0x7F);  // 24 cleared, the rest kept
  EXPECT_EQ(g.page->Line(5)[1], 0xF8);  // 13..15 cleared
  EXPECT_EQ(g.page->Line(5)[2], 0x07);  // 21..23 ink
  EXPECT_EQ(g.page->Line(5)[3], 0xFF);  // 24 ink
  EXPECT_EQ(g.page->Line(6)[2], 0xFF);
}

TEST(TextGlyphs, ASpanPastALinesEndGoesOnInTheNextLineAndNeverPastThePage) {
  GlyphPage g;
  SetGlyphInPage(*g.page, g.View(), 'X', 956, 0);
  EXPECT_EQ(g.page->Line(0)[119], 0x0F);  // dots 956..959
  EXPECT_EQ(g.page->Line(1)[0], 0xF0);    // the rest of row 0, at the next line's start
  // The page's last line: the bytes past the buffer are left out.
  SetGlyphInPage(*g.page, g.View(), 'X', 956, kPageHeightLines - 2);
  EXPECT_EQ(g.page->Line(kPageHeightLines - 2)[119], 0x0F);
  EXPECT_EQ(g.page->Line(kPageHeightLines - 1)[0], 0xF0);
  EXPECT_EQ(g.page->Line(kPageHeightLines - 1)[119], 0x00);  // row 1 starts at dot 964
}

}  // namespace
}  // namespace vellomir
