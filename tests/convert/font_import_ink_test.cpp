// A sentence typed with an imported font, through the text tool that clears each cell before
// it sets a glyph, shows every dot FreeType renders for each of its letters.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fonts/font_machine.h"
#include "fonts/font_layout.h"
#include "convert/font_import.h"
#include "page/page_buffer.h"
#include "tools/text_tool.h"

namespace vellomir {
namespace {

using testing::FontMachine;

// The fonts are read from the system's folder, so the test needs the DejaVu fonts installed there.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
constexpr char kSentence[] = "The quick brown fox jumps over the lazy dog";

// FreeType's own monochrome rendering of one character, as the font's hinting gives it.
struct Bitmap {
  // The dots are kept row after row in one vector, so (x, y) is at y * widthDots + x. Ink does not
  // check its arguments; callers stay within the width and height.
  int widthDots = 0;
  int heightLines = 0;
  std::vector<bool> dots;
  bool Ink(int x, int y) const { return dots[static_cast<size_t>(y * widthDots + x)]; }
};

class FreeTypeFace {
 public:
  FreeTypeFace(const std::string& path, int sizeLines) {
    // The steps depend on each other, and the chain stops at the first that fails. Render then
    // returns false because ok_ is not set.
    ok_ = FT_Init_FreeType(&library_) == 0 && FT_New_Face(library_, path.c_str(), 0, &face_) == 0 &&
          FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(sizeLines)) == 0;
  }
  ~FreeTypeFace() {
    // The face goes first because it belongs to the library; closing the library ends its faces
    // too.
    if (face_ != nullptr) FT_Done_Face(face_);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;

  bool Render(char c, Bitmap& bitmap) const {
    // The cast keeps a character above 127 from becoming a negative number. The mono target also
    // selects hinting meant for one-bit output, which changes the shapes, not just the greys.
    if (!ok_ || FT_Load_Char(face_, static_cast<unsigned char>(c),
                             FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
      return false;
    }
    const FT_Bitmap& rendered = face_->glyph->bitmap;
    if (rendered.pixel_mode != FT_PIXEL_MODE_MONO) return false;
    bitmap.widthDots = static_cast<int>(rendered.width);
    bitmap.heightLines = static_cast<int>(rendered.rows);
    bitmap.dots.assign(static_cast<size_t>(bitmap.widthDots) * bitmap.heightLines, false);
    for (int y = 0; y < bitmap.heightLines; ++y) {
      // FreeType's pitch is the distance in bytes from one row to the next, and it can be more
      // than the dots need. Rows must be reached through it, not through the width.
      const unsigned char* row = rendered.buffer + static_cast<ptrdiff_t>(rendered.pitch) * y;
      for (int x = 0; x < bitmap.widthDots; ++x) {
        // The leftmost dot is the highest bit: dot 10 is in byte 1 under the mask 0x20.
        bitmap.dots[static_cast<size_t>(y * bitmap.widthDots + x)] =
            (row[x / 8] & (0x80 >> (x % 8))) != 0;
      }
    }
    return true;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

bool PageDot(const PageBuffer& page, int x, int y) {
  return (page.Line(y)[x / 8] & (0x80 >> (x % 8))) != 0;
}

// Asks only that the bitmap's ink is on the page. Extra ink does not matter, and dots without ink
// are never looked up, so the bitmap's empty edge may lie outside the page.
bool AllInkAt(const PageBuffer& page, const Bitmap& bitmap, int left, int top) {
  for (int y = 0; y < bitmap.heightLines; ++y) {
    for (int x = 0; x < bitmap.widthDots; ++x) {
      if (bitmap.Ink(x, y) && !PageDot(page, left + x, top + y)) return false;
    }
  }
  return true;
}

// The ink's columns, relative to the bitmap's left edge; false for a glyph without ink.
bool InkSpan(const Bitmap& bitmap, int& first, int& last) {
  // These starting values lie outside the bitmap on either side, so the first inked dot replaces
  // both. If there is none, last stays -1 and the result is false.
  first = bitmap.widthDots;
  last = -1;
  for (int y = 0; y < bitmap.heightLines; ++y) {
    for (int x = 0; x < bitmap.widthDots; ++x) {
      if (!bitmap.Ink(x, y)) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  return last >= 0;
}

// Whether the whole bitmap is on the page somewhere with its ink in the columns
// [penDots, penDots + advance) and its rows in the cell's lines.
bool ShownWhole(const PageBuffer& page, const Bitmap& bitmap, int penDots, int advance,
                int cellLines) {
  int first = 0;
  int last = 0;
  // A space has no ink and counts as shown.
  if (!InkSpan(bitmap, first, last)) return true;
  // The first try puts the leftmost ink on the pen, and the tries go on while the rightmost stays
  // within the advance. With ink in columns 1 to 6, the pen at 20 and an advance of 8, left runs
  // from 19 to 21. The exact place is not checked, only that some place fits.
  for (int left = penDots - first; left + last < penDots + advance; ++left) {
    for (int top = 0; top + bitmap.heightLines <= cellLines; ++top) {
      if (AllInkAt(page, bitmap, left, top)) return true;
    }
  }
  return false;
}

// Slanted faces are among the cases because their letters lean over their neighbours. The text
// tool clears each cell before setting a glyph, so a letter reaching into the next cell would lose
// dots there.
TEST(FontImport, ASentenceSetWithAnImportedFontShowsEveryDotOfEveryLetter) {
  struct Case {
    const char* face;
    int sizeLines;
  };
  const Case cases[] = {
      {"DejaVuSans.ttf", 10},         {"DejaVuSans.ttf", 24},
      {"DejaVuSerif.ttf", 12},        {"DejaVuSerif.ttf", 24},
      {"DejaVuSans-Oblique.ttf", 10}, {"DejaVuSans-Oblique.ttf", 24},
      {"DejaVuSerif-Italic.ttf", 12}, {"DejaVuSansMono-BoldOblique.ttf", 16},
  };
  for (const Case& c : cases) {
    const std::string path = kDejaVu + c.face;
    const std::string label = std::string(c.face) + " at " + std::to_string(c.sizeLines);
    ImportedFont imported;
    std::string message;
    ASSERT_EQ(ImportFont(path, c.sizeLines, Dots::Square, imported, message), FontImport::Made)
        << label << ": " << message;
    FontMachine machine;
    // The font goes straight into the program's font buffer and must be there before the text tool
    // runs.
    std::copy(imported.bytes.begin(), imported.bytes.end(), machine.app().font.buffer.begin());
    machine.Type(std::string("\"") + kSentence + "\" Esc");
    ASSERT_TRUE(machine.Run(TextToolCommand)) << label;

    const FontView font(imported.bytes.data());
    const FreeTypeFace freeType(path, c.sizeLines);
    int penDots = 0;  // the text starts at the page's top-left dot
    // The page is checked only after the whole sentence is set, so damage done to a letter by the
    // one after it is seen as well.
    for (const char letter : std::string(kSentence)) {
      Bitmap bitmap;
      ASSERT_TRUE(freeType.Render(letter, bitmap)) << label << ": '" << letter << "'";
      EXPECT_TRUE(
          ShownWhole(machine.app().page, bitmap, penDots, font.Advance(letter), font.VSize()))
          << label << ": '" << letter << "' at dot " << penDots;
      // The pen moves by the imported font's own advance, the same width that bounds the letter's
      // ink in the check above.
      penDots += font.Advance(letter);
    }
  }
}

}  // namespace
}  // namespace vellomir
