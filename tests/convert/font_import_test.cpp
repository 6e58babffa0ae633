// font-import: fonts made from Debian's TrueType and X bitmap fonts and a small BDF fixture,
// loaded and set by the program; the refusals of the command line.
#include "convert/font_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fonts/font_machine.h"
#include "fonts/font_file.h"
#include "fonts/font_layout.h"
#include "cli/font_import_command.h"
#include "support/temp_drive.h"
#include "tools/text_tool.h"

namespace vellomir {
namespace {

using testing::FontMachine;
using testing::TempDrive;

// Turns scalable and bitmap fonts into the program's font format, through `ImportFont` and the
// command `RunFontImport`, and checks the outcome. The library tests read the returned bytes
// through a `FontView`, with `InkRows` and `Lit` reducing a glyph to a count of rows or a single
// dot. Scalable faces are judged by shape and proportion, the small bitmap fixture by its exact
// dots. The command tests build an argv, check the exit status and then look at the drive. Faces
// under /usr/share/fonts must be installed, or the tests that use them fail.
const std::string kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kFixtures = std::string(VELLOMIR_TEST_FIXTURES) + "/fonts/";

// Counts the rows of the glyph's cell that hold at least one lit dot. Blank rows between inked
// ones are not counted, so the result is a count of ink, not the distance from top to bottom; a
// blank glyph gives 0.
int InkRows(const FontView& font, int code) {
  int rows = 0;
  for (int r = 0; r < font.VSize(); ++r) {
    // Glyph rows are stored at a fixed stride of `kGlyphRowBytes`, whatever the width of the cell,
    // so row r starts at that multiple and not at one worked out from `HSize()`.
    const uint8_t* row = font.GlyphRows(code) + kGlyphRowBytes * r;
    rows += std::any_of(row, row + kGlyphRowBytes, [](uint8_t b) { return b != 0; }) ? 1 : 0;
  }
  return rows;
}

// Tells whether the dot at column x, row y is set. The leftmost dot of a byte is its highest bit:
// x = 10 gives byte 1 and mask 0x80 >> 2 = 0x20. Neither coordinate is checked, so callers keep x
// below `HSize()` and y below `VSize()`.
bool Lit(const FontView& font, int code, int x, int y) {
  return (font.GlyphRows(code)[kGlyphRowBytes * y + x / 8] & (0x80 >> (x % 8))) != 0;
}

TEST(FontImport, DejaVuSansBoldAt16And24LinesMakesFontsWithTheShapesOfTheLetters) {
  for (const int size : {16, 24}) {
    ImportedFont imported;
    std::string message;
    ASSERT_EQ(ImportFont(kDejaVuBold, size, Dots::Square, imported, message), FontImport::Made)
        << message;
    const FontView font(imported.bytes.data());
    // The length of the file follows from the cell's height alone, so a narrow font takes as many
    // bytes as a wide one of the same height.
    EXPECT_EQ(imported.bytes.size(), static_cast<size_t>(FontFileBytes(font.VSize())));
    EXPECT_TRUE(font.HasCellSizes());
    EXPECT_GE(font.VSize(), size) << "the cell holds the ascent and the descent";
    EXPECT_EQ(imported.missingCodes, 0);
    EXPECT_EQ(InkRows(font, ' '), 0);
    EXPECT_GT(font.Advance('W'), font.Advance('i'));
    EXPECT_GT(font.Advance(' '), 0);
    // "I" is one upright bar: every ink row alike and as tall as a capital.
    const int capital = InkRows(font, 'I');
    // Integer arithmetic sets the floor: 16 lines ask for at least 9 ink rows, 24 lines for at
    // least 14.
    EXPECT_GE(capital, size * 6 / 10) << size;
    // "_" lies below "I"'s lowest row, "-" between its top and bottom.
    int lowestI = 0;
    int lowestUnderscore = 0;
    // Rows are visited from the top down, so the last assignment leaves the lowest lit row. A
    // blank "_" would leave 0 and fail the comparison below.
    for (int y = 0; y < font.VSize(); ++y) {
      for (int x = 0; x < font.HSize(); ++x) {
        if (Lit(font, 'I', x, y)) lowestI = y;
        if (Lit(font, '_', x, y)) lowestUnderscore = y;
      }
    }
    EXPECT_GT(lowestUnderscore, lowestI) << size;
    EXPECT_LT(InkRows(font, '-'), capital / 2) << size;
    // Nothing outside the cell.
    const GlyphRow mask = CellMaskFor(font.HSize());
    // `ASSERT` rather than `EXPECT`, because one stray column would otherwise report a failure for
    // row after row of up to 95 glyphs.
    for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
      for (int r = 0; r < font.VSize(); ++r) {
        for (int k = 0; k < kGlyphRowBytes; ++k) {
          // Complementing the mask leaves the bits to the right of the cell. With `HSize()` 12,
          // byte 0 must have no such bits, the low four bits of byte 1 must be clear, and the
          // later bytes must be zero.
          ASSERT_EQ(font.GlyphRows(code)[kGlyphRowBytes * r + k] & ~mask[static_cast<size_t>(k)],
                    0);
        }
      }
    }
  }
}

// At a few lines a font's own hinting can throw a point far off (DejaVu Sans Bold's "R" at 6
// lines grew a tail of 20 dots, and the cell with it): every glyph's ink stays about as wide
// as its advance, and the cell about as wide as the widest advance.
TEST(FontImport, SmallSizesKeepEveryGlyphAboutAsWideAsItsAdvance) {
  // Allowed once at the left and once at the right, hence doubled in the comparisons: a glyph with
  // advance 5 may have ink up to 9 dots wide.
  constexpr int kSlackDots = 2;  // a dot or two of hinting either side
  const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/";
  for (const std::string& face : {kDejaVuBold, dejaVu + "DejaVuSans.ttf",
                                  dejaVu + "DejaVuSansMono-Bold.ttf", dejaVu + "DejaVuSerif.ttf"}) {
    for (int size = 1; size <= 8; ++size) {
      ImportedFont imported;
      std::string message;
      ASSERT_EQ(ImportFont(face, size, Dots::Square, imported, message), FontImport::Made)
          << message;
      const FontView font(imported.bytes.data());
      int widestAdvance = 0;
      for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
        widestAdvance = std::max(widestAdvance, static_cast<int>(font.Advance(code)));
        // Start values that any lit dot replaces. A blank glyph keeps them, and its width comes
        // out as -1 - `HSize()` + 1, a negative number that passes the check below without a
        // special case.
        int left = font.HSize();
        int right = -1;
        for (int y = 0; y < font.VSize(); ++y) {
          for (int x = 0; x < font.HSize(); ++x) {
            if (!Lit(font, code, x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
          }
        }
        EXPECT_LE(right - left + 1, font.Advance(code) + 2 * kSlackDots)
            << face << " at " << size << ": '" << static_cast<char>(code) << "'";
      }
      // The cell is checked apart from the glyphs, since it could be too wide even though the ink
      // inside it is not.
      EXPECT_LE(font.HSize(), widestAdvance + 2 * kSlackDots) << face << " at " << size;
    }
  }
}

TEST(FontImport, TheMadeFontLoadsAndTheTextToolSetsItsGlyphs) {
  FontMachine machine;
  // The output goes onto the test machine's own drive, so that the text tool can find the file
  // there as a user's program would.
  const std::string output = (machine.machine.drive().Path() / "SANS24.CHR").string();
  const char* argv[] = {"font-import", kDejaVuBold.c_str(), "--size", "24", "-o", output.c_str()};
  // The count must match the six entries of `argv`, the command's name included.
  ASSERT_EQ(RunFontImport(6, argv), 0);

  // A different font is made active first, so the name check after the run can only pass if the
  // tool has really switched to the imported one.
  machine.MakeActive(testing::FontBytes(6, 8), "default .chr");
  machine.Type("F1 Enter \"H\" Esc");
  ASSERT_TRUE(machine.Run(TextToolCommand));
  EXPECT_EQ(machine.FontName(), "SANS24  .chr");
  // Views the buffer the application loaded, not the bytes the importer made, so that the page is
  // compared with the font the tool was using.
  const FontView font(machine.app().font.buffer.data());
  for (int y = 0; y < font.VSize(); ++y) {
    for (int k = 0; k < kGlyphRowBytes; ++k) {
      // The bytes can be compared without shifting because the "H" stands at the page's left edge
      // and starts on its first line.
      ASSERT_EQ(machine.app().page.Line(y)[k], font.GlyphRows('H')[kGlyphRowBytes * y + k]);
    }
  }
  // Guards the loop above: a blank "H" on a blank page would also have matched.
  EXPECT_GT(InkRows(font, 'H'), 10);
}

TEST(FontImport, ABitmapFontKeepsItsDotsAndCodesItLacksAreBlank) {
  ImportedFont imported;
  std::string message;
  ASSERT_EQ(ImportFont(kFixtures + "blank_and_a.bdf", 8, Dots::Square, imported, message),
            FontImport::Made)
      << message;
  const FontView font(imported.bytes.data());
  EXPECT_EQ(font.HSize(), 6);
  EXPECT_EQ(font.VSize(), 8);
  // Codes 32..126 are 95 in number and the fixture supplies two of them, the blank and "A", which
  // leaves 93.
  EXPECT_EQ(imported.missingCodes, 93);
  // Forty bytes are the cell's 8 rows at 5 bytes each.
  const std::vector<uint8_t> a(font.GlyphRows('A'), font.GlyphRows('A') + 40);
  std::vector<uint8_t> expected(40, 0);
  // The top dots of "A", read from the highest bit: 0x20 lights column 2, 0x50 columns 1 and 3,
  // 0xF8 columns 0 to 4.
  const uint8_t rows[] = {0x20, 0x50, 0x88, 0xF8, 0x88, 0x88, 0x88};
  // Only the first byte of a row is filled, as a cell of 6 dots reaches no further. The eighth row
  // stays zero, being the blank line below the letter.
  for (int r = 0; r < 7; ++r) expected[5 * static_cast<size_t>(r)] = rows[r];
  EXPECT_EQ(a, expected);
  EXPECT_EQ(font.Advance('A'), 6);
  EXPECT_EQ(InkRows(font, 'B'), 0);
  EXPECT_EQ(font.Advance('B'), 6);  // the blank's advance

  // A bitmap font is not scaled: a size other than one it holds is refused, and the message names
  // the size it does have.
  EXPECT_EQ(ImportFont(kFixtures + "blank_and_a.bdf", 9, Dots::Square, imported, message),
            FontImport::NoSuchSize);
  EXPECT_EQ(message, "this bitmap font has no size of 9 lines (it has 8)");
}

// X's bitmap fonts in other encodings than Latin 1 have no Unicode charmap; their codes
// 32..126 are ASCII all the same, and give the glyphs of the same font in ISO8859-1.
TEST(FontImport, BitmapFontsInOtherEncodingsGiveTheGlyphsOfTheirLatin1Twin) {
  const std::string misc = "/usr/share/fonts/X11/misc/";
  struct Case {
    const char* font;
    const char* latin1Twin;
    int sizeLines;
  };
  const Case cases[] = {
      {"6x13-ISO8859-2.pcf.gz", "6x13-ISO8859-1.pcf.gz", 13},
      {"6x13-ISO8859-15.pcf.gz", "6x13-ISO8859-1.pcf.gz", 13},
      {"7x14B-ISO8859-15.pcf.gz", "7x14B-ISO8859-1.pcf.gz", 14},
      {"5x7-ISO8859-8.pcf.gz", "5x7-ISO8859-1.pcf.gz", 7},
      {"6x13-KOI8-R.pcf.gz", "6x13-ISO8859-1.pcf.gz", 13},
  };
  for (const Case& c : cases) {
    ImportedFont imported;
    ImportedFont twin;
    std::string message;
    ASSERT_EQ(ImportFont(misc + c.font, c.sizeLines, Dots::Square, imported, message),
              FontImport::Made)
        << c.font << ": " << message;
    ASSERT_EQ(ImportFont(misc + c.latin1Twin, c.sizeLines, Dots::Square, twin, message),
              FontImport::Made)
        << c.latin1Twin << ": " << message;
    EXPECT_EQ(imported.missingCodes, 0) << c.font;
    // Two fonts of blanks would be equal too, so ink in "A" is asked for before the comparison
    // with the twin means anything.
    EXPECT_GT(InkRows(FontView(imported.bytes.data()), 'A'), 0) << c.font;
    // Compares whole files, so cell sizes, advances and dots must agree together.
    EXPECT_EQ(imported.bytes, twin.bytes) << c.font;
  }
}

// A font whose codes 32..126 are not ASCII is refused, not written as blanks.
TEST(FontImport, FontsWithoutTheCodes32To126AreRefusedNamingTheirEncoding) {
  const std::string misc = "/usr/share/fonts/X11/misc/";
  // The part of the refusal common to the three cases; the encoding is appended only where the
  // font names one.
  constexpr char kNone[] =
      "the font has none of the codes 32..126, in Unicode or in an encoding where they are ASCII";
  struct Case {
    const char* font;
    std::string message;
  };
  const Case cases[] = {
      {"cursor.pcf.gz", kNone},  // the pointer shapes, without a charset
      {"olcursor.pcf.gz", std::string(kNone) + " (its encoding is SunOLcursor-1)"},
      {"7x14-JISX0201.1976-0.pcf.gz", std::string(kNone) + " (its encoding is JISX0201.1976-0)"},
  };
  for (const Case& c : cases) {
    ImportedFont imported;
    std::string message;
    EXPECT_EQ(ImportFont(misc + c.font, 14, Dots::Square, imported, message), FontImport::NoCodes)
        << c.font;
    EXPECT_EQ(message, c.message) << c.font;
    // A refusal must leave no bytes behind that a caller could take for a font.
    EXPECT_TRUE(imported.bytes.empty()) << c.font;
  }
}

// A cell too large names the largest size that fits: that size imports, the next does not.
TEST(FontImport, ACellTooLargeNamesTheLargestSizeThatFits) {
  const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/";
  struct Case {
    std::string face;
    int sizeLines;
    Dots dots;
  };
  const Case cases[] = {
      {kDejaVuBold, 40, Dots::Square},
      {dejaVu + "DejaVuSerif-BoldItalic.ttf", 40, Dots::Square},
      {dejaVu + "DejaVuSansMono.ttf", 40, Dots::Square},
      {kDejaVuBold, 24, Dots::DoubledAcross},
  };
  // Also marks where the number starts: the text after it is handed to `std::stoi`, which reads
  // the digits.
  const std::string kFits = "; the largest size that fits is --size ";
  for (const Case& c : cases) {
    ImportedFont imported;
    std::string message;
    ASSERT_EQ(ImportFont(c.face, c.sizeLines, c.dots, imported, message), FontImport::DoesNotFit)
        << c.face;
    const size_t at = message.find(kFits);
    // Has to stop the test here, as the position is used for `substr` on the next line and `npos`
    // is no position.
    ASSERT_NE(at, std::string::npos) << message;
    const int fits = std::stoi(message.substr(at + kFits.size()));
    EXPECT_LT(fits, c.sizeLines) << message;
    // Takes the messages of the two further imports, so that `message` still holds the original
    // refusal when a failure prints it.
    std::string ignored;
    EXPECT_EQ(ImportFont(c.face, fits, c.dots, imported, ignored), FontImport::Made) << message;
    // Together with the line above this pins the limit from both sides: the size named must import
    // and the very next one must not.
    EXPECT_EQ(ImportFont(c.face, fits + 1, c.dots, imported, ignored), FontImport::DoesNotFit)
        << message;
  }
  // A bitmap font whose only strike is too wide when doubled fits at no size.
  ImportedFont wide;
  std::string message;
  // The font imports with square dots, so the refusal that follows comes from the doubling: 24
  // dots become 48, over the cell's 40.
  ASSERT_EQ(ImportFont(kFixtures + "24_dots_wide.bdf", 8, Dots::Square, wide, message),
            FontImport::Made)
      << message;
  ASSERT_EQ(ImportFont(kFixtures + "24_dots_wide.bdf", 8, Dots::DoubledAcross, wide, message),
            FontImport::DoesNotFit);
  // The ending is 14 characters long, which is where the number comes from.
  EXPECT_EQ(message.substr(message.size() - 14), "; no size fits") << message;
}

TEST(FontImport, WideDoublesEveryDotAndAdvanceAcross) {
  ImportedFont square;
  ImportedFont wide;
  std::string message;
  const std::string bdf = kFixtures + "blank_and_a.bdf";
  ASSERT_EQ(ImportFont(bdf, 8, Dots::Square, square, message), FontImport::Made);
  ASSERT_EQ(ImportFont(bdf, 8, Dots::DoubledAcross, wide, message), FontImport::Made);
  const FontView font(wide.bytes.data());
  // Only the width doubles, 6 dots to 12; the height checked next stays at 8.
  EXPECT_EQ(font.HSize(), 12);
  EXPECT_EQ(font.VSize(), 8);
  EXPECT_EQ(font.Advance('A'), 12);
  EXPECT_EQ(font.Advance('Q'), 12);  // missing: the blank's doubled advance
  const FontView narrow(square.bytes.data());
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 6; ++x) {
      // Column x of the narrow glyph becomes columns 2x and 2x + 1. The dot of "A" at column 2 of
      // the top row must appear at 4 and 5, and unlit dots must stay unlit in both places.
      EXPECT_EQ(Lit(font, 'A', 2 * x, y), Lit(narrow, 'A', x, y)) << x << ", " << y;
      EXPECT_EQ(Lit(font, 'A', 2 * x + 1, y), Lit(narrow, 'A', x, y)) << x << ", " << y;
    }
  }
  // DejaVu Sans Bold doubled fits at 16 lines, not at 24.
  EXPECT_EQ(ImportFont(kDejaVuBold, 16, Dots::DoubledAcross, wide, message), FontImport::Made)
      << message;
  EXPECT_EQ(ImportFont(kDejaVuBold, 24, Dots::DoubledAcross, wide, message),
            FontImport::DoesNotFit);
}

TEST(FontImport, RefusalsEndWithStatus2AndWriteNothing) {
  TempDrive folder;
  const std::string output = (folder / "OUT.CHR").string();
  const std::string notAFont = kFixtures + "not_a_font.ttf";
  struct Case {
    const char* fault;
    std::vector<std::string> words;
  };
  // Apart from the fault named, the words would make a complete command line: one font, a size and
  // an output.
  const Case cases[] = {
      {"not a font", {notAFont, "--size", "16", "-o", output}},
      {"a cell over 40 x 40", {kDejaVuBold, "--size", "40", "-o", output}},
      {"no ASCII codes", {"/usr/share/fonts/X11/misc/cursor.pcf.gz", "--size", "16", "-o", output}},
      {"a missing font", {kFixtures + "none.ttf", "--size", "16", "-o", output}},
      {"size 0", {kDejaVuBold, "--size", "0", "-o", output}},
      {"size 41", {kDejaVuBold, "--size", "41", "-o", output}},
      {"no size", {kDejaVuBold, "-o", output}},
      {"no output", {kDejaVuBold, "--size", "16"}},
      {"an unknown option", {kDejaVuBold, "--size", "16", "-o", output, "--bold"}},
      {"two fonts", {kDejaVuBold, kDejaVuBold, "--size", "16", "-o", output}},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"font-import"};
    // The pointers refer to the strings inside `cases`, which outlive the call; copying the words
    // into a temporary would leave them dangling.
    for (const std::string& word : c.words) argv.push_back(word.c_str());
    EXPECT_EQ(RunFontImport(static_cast<int>(argv.size()), argv.data()), 2) << c.fault;
    // Looked at after every case, so a file left behind is reported with the fault that first
    // produced it.
    EXPECT_FALSE(folder.Exists("OUT.CHR")) << c.fault;
  }
}

TEST(FontImport, TheInputIsNeverOverwritten) {
  TempDrive folder;
  // Works on a copy, so that a command that did overwrite its input would not damage the fixture
  // for other tests.
  std::filesystem::copy_file(kFixtures + "blank_and_a.bdf", folder / "font.bdf");
  const std::vector<uint8_t> before = folder.ReadFile("font.bdf");
  const std::string input = (folder / "font.bdf").string();
  // The added "." makes the two paths differ as text while naming one file, so comparing the
  // strings would not be enough to notice the clash.
  const std::string sameByAnotherPath = (folder / "." / "font.bdf").string();
  const char* argv[] = {"font-import", input.c_str(), "--size", "8", "-o",
                        sameByAnotherPath.c_str()};
  // Size 8 is one the font really has, so the status 2 cannot come from the size; it must come
  // from the output being the input.
  EXPECT_EQ(RunFontImport(6, argv), 2);
  EXPECT_EQ(folder.ReadFile("font.bdf"), before);
}

}  // namespace
}  // namespace vellomir
