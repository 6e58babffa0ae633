// Checks of the built resource files: their layouts, and that their contents fit where the
// program puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/charset.h"
#include "app/credits.h"

namespace vellomir {
namespace {

// A file that cannot be opened gives an empty vector, so the tests check the size before they
// index into it.
std::vector<uint8_t> ReadResource(const std::string& name) {
  std::ifstream file(std::filesystem::path(VELLOMIR_RESOURCE_BUILD_DIR) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The leftmost dot of a byte is its top bit: dot 9 is bit 0x40 of byte 1.
bool DotOf(const uint8_t* row, int xDots) {
  return (row[xDots / 8] & (0x80 >> (xDots % 8))) != 0;
}

// The sizes follow from the layouts the tests below read: title.scr is 2 * (717 + 800) = 3034
// bytes, the ruler files are 1320 + 2 * 1088 = 3496, default.sym is 7936 + 64 * 4 = 8192 and
// printers.dat is 32 + 12 * 24 = 320.
TEST(ResourceFiles, HaveTheirExactSizes) {
  const struct {
    const char* name;
    size_t bytes;
  } files[] = {{"title.scr", 3034},    {"screen.scr", 16384}, {"rulers.dat", 3496},
               {"rulerscm.dat", 3496}, {"default.chr", 7702}, {"default.sym", 8192},
               {"printers.dat", 320}};
  for (const auto& file : files) EXPECT_EQ(ReadResource(file.name).size(), file.bytes) << file.name;
}

TEST(TitleDrawing, BothFiguresMoveInSmallStepsOnScreenAboveTheCredits) {
  const std::vector<uint8_t> title = ReadResource("title.scr");
  ASSERT_EQ(title.size(), 3034u);
  const struct { int x, y, steps; } figures[] = {{45, 90, 717}, {350, 63, 800}};
  // Not reset between the figures: the second one's steps start at pair 717, right behind the
  // first one's.
  size_t pair = 0;
  for (const auto& figure : figures) {
    int x = figure.x;
    int y = figure.y;
    int moves = 0;
    for (int step = 0; step < figure.steps; ++step, ++pair) {
      // The steps are signed bytes, so 0xFF moves by -1. Without the cast it would read as 255.
      const int dx = static_cast<int8_t>(title[2 * pair]);
      const int dy = static_cast<int8_t>(title[2 * pair + 1]);
      EXPECT_LE(std::abs(dx), 2);
      EXPECT_LE(std::abs(dy), 2);
      moves += dx != 0 || dy != 0;
      x += dx;
      y += dy;
      ASSERT_TRUE(x >= 0 && x < 640 && y >= 0 && y < 125)
          << "step " << step << " at " << x << ", " << y;
    }
    // Steps of (0, 0) are allowed but must stay rare: the first figure needs more than 645 real
    // moves out of 717.
    EXPECT_GT(moves, figure.steps * 9 / 10);  // a drawing, not a chain standing still
  }
}

// The text in cells (row, column..column + count - 1) of the screen picture.
std::string ScreenText(const std::vector<uint8_t>& screen, int row, int column, int count) {
  // A cell that matches no character becomes '?', which keeps the text at its full length so that
  // a failure shows which cell is wrong.
  std::string text;
  for (int c = column; c < column + count; ++c) {
    const int code = ReadTextCell(screen.data(), row, c);
    text += code < 0 ? '?' : static_cast<char>(code);
  }
  return text;
}

bool ScreenDot(const std::vector<uint8_t>& screen, int x, int y) {
  return DotOf(screen.data() + 8192 * (y % 2) + 80 * (y / 2), x);
}

TEST(ScreenPicture, ShowsTheMenuAndStatusLabelsAndLeavesTheProgramsAreasBlank) {
  const std::vector<uint8_t> screen = ReadResource("screen.scr");
  ASSERT_EQ(screen.size(), 16384u);
  const char* labels[] = {"Place Symbol", "Name Design",  "Load Design", "Save Page",
                          "Scroll Page",  "Print",        "Go To Page",  "Clear Page",
                          "Text",         "Shapes",       "Cut/Paste",   "Font Editor",
                          "Templates",    "Load Picture", "Options",     "Exit"};
  for (int row = 2; row <= 17; ++row) {
    std::string label = labels[row - 2];
    // Padded to the full 12 cells, so stray characters behind a short label such as "Text" fail as
    // well.
    label.resize(12, ' ');
    EXPECT_EQ(ScreenText(screen, row, 1, 12), label) << "menu row " << row;
  }
  EXPECT_EQ(ScreenText(screen, 23, 1, 7), "Design:");
  EXPECT_EQ(ScreenText(screen, 23, 27, 7), "Author:");
  EXPECT_EQ(ScreenText(screen, 23, 65, 4), "Page");
  EXPECT_EQ(ScreenText(screen, 23, 72, 2), "of");
  EXPECT_EQ(ScreenText(screen, 24, 1, 6), "Title:");

  // Corners in dots, both ends included. The left edges are multiples of 8 and the right edges one
  // less than a multiple, so each area covers whole character columns.
  const struct {
    int x1, y1, x2, y2;
  } blank[] = {{136, 4, 631, 14},    {136, 16, 631, 143},  {120, 16, 135, 143},
               {144, 152, 631, 175}, {72, 184, 135, 191},  {280, 184, 479, 191},
               {560, 184, 567, 191}, {600, 184, 607, 191}, {64, 192, 543, 199}};
  for (const auto& area : blank) {
    for (int y = area.y1; y <= area.y2; ++y) {
      for (int x = area.x1; x <= area.x2; ++x)
        ASSERT_FALSE(ScreenDot(screen, x, y)) << x << ", " << y;
    }
  }
}

// The ruler spans 960 dots, which is 8 inches or 20.32 cm. Units that are not whole dots are
// rounded one by one from zero, so the error does not add up: centimetre 1 is at dot 47 and
// centimetre 2 at dot 94.
TEST(RulerPictures, TickEveryUnitAcrossAndDown) {
  const struct {
    const char* name;
    double dotsPerUnit;
    double linesPerUnit;
  } rulers[] = {{"rulers.dat", 120, 72}, {"rulerscm.dat", 960 / 20.32, 72 / 2.54}};
  for (const auto& ruler : rulers) {
    const std::vector<uint8_t> file = ReadResource(ruler.name);
    ASSERT_EQ(file.size(), 3496u);
    const uint8_t* bottomRow = file.data() + 10 * 120;
    for (int k = 0; std::lround(k * ruler.dotsPerUnit) < 960; ++k) {
      const int x = static_cast<int>(std::lround(k * ruler.dotsPerUnit));
      // The horizontal ruler takes 11 rows of 120 bytes. Row 0 is left unchecked; a tick must run
      // through rows 1 to 10 without a gap.
      for (int row = 1; row <= 10; ++row) {
        EXPECT_TRUE(DotOf(file.data() + 120 * row, x))
            << ruler.name << " unit " << k << " row " << row;
      }
      EXPECT_TRUE(DotOf(bottomRow, x));
    }
    for (int k = 0; std::lround(k * ruler.linesPerUnit) < 1088; ++k) {
      const uint8_t* entry = file.data() + 1320 + 2 * std::lround(k * ruler.linesPerUnit);
      // The top bit is masked out, so a tick may or may not reach the leftmost dot.
      EXPECT_EQ(entry[0] & 0x7f, 0x7f) << ruler.name << " unit " << k;
      EXPECT_EQ(entry[1], 0xff) << ruler.name << " unit " << k;
    }
    // Between the ticks the vertical ruler keeps its edge beside the view.
    for (int line = 0; line < 1088; ++line) EXPECT_TRUE(file[1320 + 2 * line + 1] & 1);
  }
  // The inch figures: something drawn right of every inch tick, in the top rows.
  const std::vector<uint8_t> inches = ReadResource("rulers.dat");
  for (int inch = 0; inch < 8; ++inch) {
    bool ink = false;
    for (int row = 1; row <= 5; ++row) {
      // Starts two dots right of the tick, so that the tick's own dot does not pass for a figure.
      for (int x = 120 * inch + 2; x < 120 * inch + 5; ++x)
        ink = ink || DotOf(inches.data() + 120 * row, x);
    }
    EXPECT_TRUE(ink) << "figure of inch " << inch;
  }
}

TEST(DefaultTemplate, HoldsManySymbolsInReadingOrderInsideThePictureWithoutOverlap) {
  const std::vector<uint8_t> file = ReadResource("default.sym");
  ASSERT_EQ(file.size(), 8192u);
  struct Rect {
    int column, line, width, height;
  };
  std::vector<Rect> symbols;
  // The directory of symbols follows the picture at 7936, with 64 slots of four bytes: column,
  // line, width and height. A zero column ends the list.
  for (int slot = 0; slot < 64 && file[7936 + 4 * slot] != 0; ++slot) {
    const uint8_t* e = file.data() + 7936 + 4 * slot;
    symbols.push_back({e[0], e[1], e[2], e[3]});
  }
  ASSERT_GE(symbols.size(), 24u);
  // The list ends at the first zero column, so an entry behind it would not be counted. The unused
  // slots must therefore have a zero column too.
  for (size_t i = symbols.size(); i < 64; ++i) EXPECT_EQ(file[7936 + 4 * i], 0) << "slot " << i;

  for (size_t i = 0; i < symbols.size(); ++i) {
    const Rect& s = symbols[i];
    EXPECT_TRUE(s.column >= 17 && s.line >= 16 && s.width > 0 && s.height > 0) << i;
    EXPECT_LE(s.column + s.width, 79) << i;
    EXPECT_LE(s.line + s.height, 144) << i;
    // Tighter than the picture itself, since it counts one more byte per row and two more in all:
    // a symbol 62 bytes wide may have at most 125 rows, as 63 * 125 + 2 = 7877.
    EXPECT_LE((s.width + 1) * s.height + 2, 7936) << i;
    if (i > 0) {
      const Rect& p = symbols[i - 1];
      // Strictly rising by line, then by column, so two symbols at the same place fail here too.
      EXPECT_TRUE(p.line < s.line || (p.line == s.line && p.column < s.column)) << i;
    }
    for (size_t j = 0; j < i; ++j) {
      const Rect& o = symbols[j];
      // Edges may touch: a symbol that ends at column 20 and one that starts there are apart.
      const bool apart = o.column + o.width <= s.column || s.column + s.width <= o.column ||
                         o.line + o.height <= s.line || s.line + s.height <= o.line;
      EXPECT_TRUE(apart) << "symbols " << j << " and " << i;
    }
    bool ink = false;
    for (int row = 0; row < s.height; ++row) {
      for (int b = 0; b < s.width; ++b)
        ink = ink || file[62 * (s.line - 16 + row) + s.column - 17 + b];
    }
    EXPECT_TRUE(ink) << "symbol " << i;
  }
}

TEST(DefaultFont, LengthMatchesItsHeaderAndEveryPrintableGlyphHasInk) {
  const std::vector<uint8_t> font = ReadResource("default.chr");
  ASSERT_GE(font.size(), 7u);
  const int hSize = font[0];
  const int vSize = font[1];
  ASSERT_TRUE(hSize >= 1 && hSize <= 40 && vSize >= 1 && vSize <= 40);
  // Five bytes, or 40 dots, for each row and one more byte for the advance. With 16 rows that
  // makes 81 bytes, and 7 + 95 * 81 gives the 7702 bytes of the file.
  const int glyphBytes = 5 * vSize + 1;
  ASSERT_EQ(font.size(), static_cast<size_t>(7 + 95 * glyphBytes));
  // Bytes 2 to 6 of the header are a row of 40 dots in which just the first hSize are set.
  for (int dot = 0; dot < 40; ++dot) EXPECT_EQ(DotOf(font.data() + 2, dot), dot < hSize) << dot;
  for (int code = 32; code <= 126; ++code) {
    const uint8_t* glyph = font.data() + 7 + (code - 32) * glyphBytes;
    bool ink = false;
    for (int row = 0; row < vSize; ++row) {
      for (int dot = 0; dot < 40; ++dot) {
        if (!DotOf(glyph + 5 * row, dot)) continue;
        ink = true;
        EXPECT_LT(dot, hSize) << "code " << code << " row " << row;
      }
    }
    // Checks both ways: the space must be empty, and a printable glyph without ink fails.
    EXPECT_EQ(ink, code != ' ') << "code " << code;
    EXPECT_GT(glyph[5 * vSize], 0) << "advance of code " << code;
  }
}

TEST(PrinterTable, EveryRecordSelects960GraphicsColumnsAnd8Of72InchLines) {
  const std::vector<uint8_t> table = ReadResource("printers.dat");
  ASSERT_EQ(table.size(), 320u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(table.data())), "VELLOMIR printer table");
  for (int model = 0; model < 12; ++model) {
    // The records start behind a 32-byte heading, each with three fields of eight bytes.
    const uint8_t* record = table.data() + 32 + 24 * model;
    for (int field = 0; field < 3; ++field) {
      const uint8_t* bytes = record + 8 * field;
      // A field is read up to its zero, so it needs one within its eight bytes and can hold at
      // most seven others.
      EXPECT_NE(std::memchr(bytes, 0, 8), nullptr) << "model " << model << " field " << field;
    }
    const uint8_t* band = record;
    ASSERT_EQ(band[0], 0x1b) << model;
    EXPECT_EQ(band[1], 'L') << model;
    EXPECT_EQ(band[2] + 256 * band[3], 960) << model;
    // The zero ends the band header here, so exactly four bytes go out before the 960 columns.
    EXPECT_EQ(band[4], 0) << model;
    const uint8_t* start = record + 8;
    // The expected text is split in two because a hex escape takes in as many hex digits as
    // follow: "\x1bA" would swallow the A.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(start), 3),
              "\x1b"
              "A\x08")
        << model;
  }
}

TEST(Credits, FitTheirRowsAndCarryTheReleaseLine) {
  EXPECT_STREQ(kCreditLines[1], "                   Release version  2.00$");
  for (const char* line : kCreditLines) {
    const size_t length = std::strlen(line);
    // Asks for at least one character before the '$', and makes the index length - 1 below valid.
    ASSERT_GT(length, 1u);
    EXPECT_EQ(line[length - 1], '$');
    EXPECT_LE(length - 1, static_cast<size_t>(kCreditMaxCharacters));
    // The first '$' must also be the last character, so the text holds none before its end mark.
    EXPECT_EQ(std::strchr(line, '$'), line + length - 1);
  }
}

}  // namespace
}  // namespace vellomir
