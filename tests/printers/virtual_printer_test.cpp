// The virtual printer: a page printed by the program comes out dot for dot on the sheet for
// every model of the printer table; one golden sheet of mixed densities and spacings;
// commands it does not know are skipped by their length; hostile streams stay bounded.
#include "printers/virtual_printer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "app/app.h"
#include "print/printer_table.h"
#include "support/golden.h"
#include "support/menu_keys.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kMargin = VirtualPrinter::kLeftMarginPixels;
constexpr int kDotWidth = 3;   // 120 columns per inch at 360 pixels per inch
constexpr int kDotHeight = 5;  // pins 1/72 inch apart

// Bit 7 of a byte is its leftmost dot: x = 9 reads byte 1 shifted right by 6. The caller keeps x
// and y on the page.
bool PageDot(const PageBuffer& page, int x, int y) {
  return (page.Line(y)[x / 8] >> (7 - x % 8)) & 1;
}

// A page with ink in every band: random bytes in places, a frame, the bottom line's ends.
std::unique_ptr<PageBuffer> KnownPage() {
  auto page = std::make_unique<PageBuffer>();
  // The standard fixes mt19937's output for a given seed, so each call builds the same page and a
  // wrong dot can be found again.
  std::mt19937 random(11);
  for (int y = 0; y < kPageHeightLines; ++y) {
    uint8_t* line = page->Line(y);
    line[0] |= 0x80;
    line[kPageWidthBytes - 1] |= 0x01;
    for (int c = 0; c < kPageWidthBytes; ++c) {
      // OR rather than assignment, so that the frame bits set just above survive in the line's
      // first and last byte. The second draw happens only when the first is a multiple of five.
      if (random() % 5 == 0) line[c] |= uint8_t(random());
    }
  }
  return page;
}

// The program's print job for `model` on `page`, as sent to the port.
Bytes PrintedStream(const PageBuffer& page, uint8_t model) {
  testing::TestMachine machine;
  machine.Type(testing::MenuKeys("Print") + " Right Enter");
  // The lambda puts the page and the model's printer record into the app for the job that the
  // typed keys start. A record that cannot be read is reported here, before it shows up as wrong
  // dots.
  machine.RunMenu([&](App& app) {
    app.page = page;
    EXPECT_EQ(ReadPrinterRecord(app.platform, model, app.printer), TableRead::Read);
  });
  return machine.PrinterBytes();
}

TEST(VirtualPrinter_Page, EveryModelPrintsThePageDotForDot) {
  const auto page = KnownPage();
  for (uint8_t model = 0; model < kPrinterModels; ++model) {
    SCOPED_TRACE("model " + std::to_string(model));
    const Bytes stream = PrintedStream(*page, model);
    auto sheet = std::make_unique<VirtualPrinter>();
    sheet->Take(stream.data(), stream.size());
    // The loops below look at pixels up to this height, so a sheet of another length ends the
    // test, remaining models included.
    ASSERT_EQ(sheet->HeightPixels(), kDotHeight * kPageHeightLines);
    int wrong = 0;
    // Each model reports at most its first four wrong dots; the fifth stops the search once its
    // line is done, so a shifted page does not flood the log.
    for (int y = 0; y < kPageHeightLines && wrong < 5; ++y) {
      for (int x = 0; x < kPageWidthDots; ++x) {
        // The centre pixel of the dot's 3 x 5 cell: dot (2, 1) is read at kMargin + 7, row 7.
        const bool ink = sheet->Ink(kMargin + kDotWidth * x + 1, kDotHeight * y + 2);
        if (ink != PageDot(*page, x, y) && ++wrong < 5) {
          ADD_FAILURE() << "dot " << x << "," << y;
        }
      }
    }
  }
}

TEST(VirtualPrinter_Page, EveryPixelIsItsDotsAndTheMarginsStayBlank) {
  const auto page = KnownPage();
  const Bytes stream = PrintedStream(*page, 0);
  auto sheet = std::make_unique<VirtualPrinter>();
  sheet->Take(stream.data(), stream.size());
  int wrong = 0;
  for (int y = 0; y < sheet->HeightPixels(); ++y) {
    for (int x = 0; x < VirtualPrinter::kSheetWidthPixels; ++x) {
      const int dotX = (x - kMargin) / kDotWidth;
      // Integer division rounds towards zero, so the two pixels just left of the margin also give
      // dotX 0; the test of x itself keeps them blank. It also keeps PageDot from being asked for
      // a column off the page.
      const bool onPage = x >= kMargin && dotX < kPageWidthDots;
      const bool expected = onPage && PageDot(*page, dotX, y / kDotHeight);
      if (sheet->Ink(x, y) != expected) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Bytes Graphics(uint8_t command, const Bytes& columns) {
  // The column count goes low byte first: 2000 columns give 208, 7, since 7 * 256 + 208 = 2000.
  // Two bytes hold at most 65535.
  Bytes bytes = {27, command, uint8_t(columns.size() % 256), uint8_t(columns.size() / 256)};
  return bytes + columns;
}

Bytes Pattern(int count, uint8_t seed) {
  Bytes columns;
  // Multiplication binds tighter than ^, so seed 3 gives 3, then 6 ^ 8 = 14, then 9 ^ 16 = 25. The
  // golden picture depends on these values.
  for (int i = 0; i < count; ++i) columns.push_back(uint8_t(seed * (i + 1) ^ (i << 3)));
  return columns;
}

// The left part of the sheet as a golden picture, ink lit.
::testing::AssertionResult SheetMatchesGolden(const VirtualPrinter& sheet, const char* name,
                                              int widthBytes) {
  Bytes rows;
  for (int y = 0; y < sheet.HeightPixels(); ++y) {
    const uint8_t* row = sheet.Row(y);
    rows.insert(rows.end(), row, row + widthBytes);
  }
  return testing::MatchesGoldenPicture(name, rows, widthBytes, sheet.HeightPixels());
}

TEST(VirtualPrinter_Golden, DensitiesAndLineSpacings) {
  // The 20, 0 is the column count and must change together with the Pattern(20, 9) sent after it.
  // Graphics cannot build this command, which has a mode byte before the count.
  const Bytes star4 = {27, '*', 4, 20, 0};  // 80 per inch
  // A carriage return without a line feed puts the Z band over the K band. ESC 3 comes before the
  // next feed, so that feed is already 12/216 inch, or 20 pixels, and the Y band overlaps the
  // lower half of the 40-pixel band before it.
  const Bytes stream = Bytes{27, '@', 27, 'A', 8} + Graphics('L', Pattern(60, 3)) + Bytes{13, 10} +
                       Graphics('K', Pattern(30, 5)) + Bytes{13} + Graphics('Z', Pattern(40, 7)) +
                       Bytes{13, 10} + star4 + Pattern(20, 9) +
                       Bytes{27, '3', 12, 13, 10} +                           // 12/216 inch
                       Graphics('Y', Bytes(24, 0xFF)) + Bytes{27, '2', 10} +  // back to 8/72
                       Bytes{27, 'J', 30} + Graphics('L', Bytes(16, 0x81)) + Bytes{13, 10};
  VirtualPrinter sheet;
  sheet.Take(stream.data(), stream.size());
  EXPECT_TRUE(SheetMatchesGolden(sheet, "virtual_printer_sheet", 40));
}

// Each call starts a new printer, so no line spacing or half-read command passes from one stream
// to the next.
VirtualPrinter SheetOf(const Bytes& stream) {
  VirtualPrinter sheet;
  sheet.Take(stream.data(), stream.size());
  return sheet;
}

bool SameSheet(const VirtualPrinter& a, const VirtualPrinter& b) {
  if (a.HeightPixels() != b.HeightPixels()) return false;
  for (int y = 0; y < a.HeightPixels(); ++y) {
    for (int x = 0; x < VirtualPrinter::kSheetWidthPixels; ++x) {
      if (a.Ink(x, y) != b.Ink(x, y)) return false;
    }
  }
  return true;
}

TEST(VirtualPrinter_Unknown, CommandsAreSkippedByTheirLength) {
  // Each prefix holds bytes that would print or feed if they were read as graphics or
  // controls; after it, one band of graphics must come out as it does alone.
  struct Case {
    const char* what;
    Bytes prefix;
  };
  // The parameters are picked to do harm if a length is wrong: 10 and 12 would feed the paper, and
  // the 27 after ESC U would swallow the band's first byte as a command. The user characters A to
  // B are two, with twelve bytes each; nine-pin columns take two bytes and the 24-pin ones three.
  const Case cases[] = {
      {"text and other controls", {'H', 'i', 8, 9, 24, 0, 0x90}},
      {"ESC with one parameter", {27, '!', 10, 27, 'x', 12, 27, 'U', 27}},
      {"ESC with two parameters", {27, '$', 10, 12, 27, 'e', 0, 12}},
      {"an ESC of no meaning", {27, 'g', 27, 0xC3}},
      {"tab lists ended by zero", {27, 'D', 10, 12, 27, 0, 27, 'B', 10, 12, 0, 27, 'b', 1, 10, 0}},
      {"ESC ( with its length", {27, '(', 'U', 3, 0, 10, 27, 12}},
      {"user characters", Bytes{27, '&', 0, 'A', 'B'} + Bytes(24, 12)},
      {"nine-pin graphics", {27, '^', 0, 2, 0, 10, 12, 13, 10}},
      {"24-pin graphics", Bytes{27, '*', 39, 2, 0} + Bytes(6, 12)},
      {"form length in inches and lines", {27, 'C', 0, 12, 27, 'C', 10}},
      {"density reassigned to the same", {27, '?', 'L', 1}},
  };
  // The band sets its own line spacing and ends with a feed, so paper moved by a prefix shows in
  // the sheet's height or in where the ink lies.
  const Bytes band = Bytes{27, 'A', 8} + Graphics('L', Pattern(50, 13)) + Bytes{13, 10};
  const VirtualPrinter alone = SheetOf(band);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(SameSheet(SheetOf(c.prefix + band), alone));
  }
}

TEST(VirtualPrinter_Spacing, IbmAndEpsonDialectsBothGiveEightSeventySeconds) {
  const Bytes band = Graphics('L', Bytes(10, 0xFF)) + Bytes{13, 10};
  for (const Bytes& start : {Bytes{27, 'A', 8}, Bytes{27, 'A', 8, 27, '2'}}) {
    const VirtualPrinter sheet = SheetOf(start + band + band);
    // Two bands of 8 pins at 5 pixels make 80 rows. Row 40 is the second band's first and row 79
    // its last, so ink in both shows that the bands meet without a gap.
    EXPECT_EQ(sheet.HeightPixels(), 2 * 8 * kDotHeight);
    EXPECT_TRUE(sheet.Ink(kMargin, 79));
    EXPECT_TRUE(sheet.Ink(kMargin, 40));
  }
  // Without ESC A, ESC 2 is a sixth of an inch: 60 pixels.
  EXPECT_EQ(SheetOf(Bytes{27, '2', 10}).HeightPixels(), 60);
  // A form feed goes to the next eleven inches.
  EXPECT_EQ(SheetOf(Bytes{10, 12}).HeightPixels(), 11 * 360);
}

TEST(VirtualPrinter_Hostile, StreamsGiveABoundedSheet) {
  struct Case {
    const char* what;
    Bytes stream;
    int heightPixels;
  };
  // Each feed is 255/216 inch, or 425 pixels, so 100000 of them ask for 42.5 million rows and the
  // sheet must stop at its limit.
  Bytes lineFeeds = {27, '3', 255};
  lineFeeds.resize(lineFeeds.size() + 100000, 10);
  Bytes farRight;
  for (int i = 0; i < 40; ++i) farRight = farRight + Graphics('K', Bytes(2000, 0xFF));
  // In the reverse feed case the head stays at the top, and 0x80 fires the top pin alone, hence 5
  // pixels. Zero line spacing makes a form of 5 lines zero long; each form feed then moves the
  // usual 11 inches. A stream that prints nothing still gives one row.
  const Case cases[] = {
      {"a graphics count past the end", Bytes{27, 'L', 0xFF, 0xFF} + Bytes(100, 0xFF), 40},
      {"absurd line feeds", lineFeeds + Graphics('L', {0xFF}), VirtualPrinter::kMaxSheetPixels},
      {"graphics past the right edge", farRight, 40},
      {"a reverse feed at the top", Bytes{27, 'j', 255} + Graphics('L', {0x80}), 5},
      {"a zero form length", Bytes{27, '3', 0, 27, 'C', 5, 12, 12}, 11 * 360 * 2},
      {"an ESC at the very end", {27}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VirtualPrinter sheet = SheetOf(c.stream);
    EXPECT_EQ(sheet.HeightPixels(), c.heightPixels);
  }
  const VirtualPrinter right = SheetOf(farRight);
  EXPECT_TRUE(right.Ink(VirtualPrinter::kSheetWidthPixels - 1, 0));
}

TEST(VirtualPrinter_Hostile, RandomBytesStayOnTheSheet) {
  std::mt19937 random(5);
  for (int run = 0; run < 4; ++run) {
    Bytes stream(200000);
    // About a quarter of the bytes are forced to ESC, so that the stream is dense with commands,
    // many cut short by the next one.
    for (uint8_t& byte : stream) byte = random() % 4 == 0 ? 27 : uint8_t(random());
    const VirtualPrinter sheet = SheetOf(stream);
    EXPECT_GE(sheet.HeightPixels(), 1);
    EXPECT_LE(sheet.HeightPixels(), VirtualPrinter::kMaxSheetPixels);
    EXPECT_LE(sheet.RowsMade(), VirtualPrinter::kMaxSheetPixels);
  }
}

}  // namespace
}  // namespace vellomir
