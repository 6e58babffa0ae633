// The page turned into bands of vertical dot columns, against a plain dot-by-dot version.
#include "print/band_columns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "print/band_columns_plain.h"
#include "print_machine.h"

namespace vellomir {
namespace {

using testing::PageDot;
using testing::SetPageDot;

// Dense bands above, sparse ones below, where many 16-byte blocks are blank.
std::unique_ptr<PageBuffer> RandomPage(unsigned seed) {
  auto page = std::make_unique<PageBuffer>();
  std::mt19937 random(seed);
  // About one byte in three is drawn in the upper half and one in 400 in the lower, where a
  // 16-byte block is blank about 96 times in 100, since (399/400)^16 is 0.96.
  for (int i = 0; i < kPageBytes; ++i) {
    const int odds = i < kPageBytes / 2 ? 3 : 400;
    page->bytes[size_t(i)] = random() % odds == 0 ? uint8_t(random()) : 0;
  }
  return page;
}

TEST(BandColumns, ThePlainFormEqualsTheDotByDotColumnsOnARandomPage) {
  const auto page = RandomPage(7);
  uint8_t columns[kBandColumns];
  for (int band = 0; band < kPageBands; ++band) {
    BandColumnsPlain(*page, band, columns);
    for (int x = 0; x < kBandColumns; ++x) {
      uint8_t expected = 0;
      for (int r = 0; r < 8; ++r) expected |= uint8_t(PageDot(*page, x, 8 * band + r) << (7 - r));
      ASSERT_EQ(columns[x], expected) << "band " << band << " column " << x;
    }
  }
}

// The test above ties the plain form to single dots, so here it can serve as the reference.
TEST(BandColumns, EqualsThePlainFormOnRandomPages) {
  for (unsigned seed : {7u, 8u, 9u}) {
    const auto page = RandomPage(seed);
    for (int band = 0; band < kPageBands; ++band) {
      uint8_t wide[kBandColumns];
      uint8_t plain[kBandColumns];
      std::memset(wide, 0xA5, sizeof wide);  // every byte must be written
      BandColumns(*page, band, wide);
      BandColumnsPlain(*page, band, plain);
      ASSERT_EQ(std::memcmp(wide, plain, kBandColumns), 0) << "seed " << seed << " band " << band;
    }
  }
}

TEST(BandColumns, EachDotGivesItsBitAlone) {
  // One dot at a time in band 3, in every byte column and every place of its square.
  auto page = std::make_unique<PageBuffer>();
  uint8_t columns[kBandColumns];
  uint8_t expected[kBandColumns] = {};
  for (int x = 0; x < kPageWidthDots; ++x) {
    for (int r = 0; r < kBandLines; ++r) {
      SetPageDot(*page, x, 24 + r);
      BandColumns(*page, 3, columns);
      expected[x] = uint8_t(0x80 >> r);
      ASSERT_EQ(std::memcmp(columns, expected, kBandColumns), 0) << x << "," << r;
      expected[x] = 0;
      // The byte held this dot alone, so zeroing it blanks the page again for the next one.
      page->Line(24 + r)[x / 8] = 0;
    }
  }
}

TEST(BandColumns, CornerDotsGiveTheirBits) {
  auto page = std::make_unique<PageBuffer>();
  SetPageDot(*page, 0, 0);
  SetPageDot(*page, 7, 7);
  SetPageDot(*page, 959, 7);
  uint8_t columns[kBandColumns];
  BandColumns(*page, 0, columns);
  EXPECT_EQ(columns[0], 128);
  EXPECT_EQ(columns[7], 1);
  EXPECT_EQ(columns[959], 1);
  // Counting the inked columns catches bits that stray into columns not looked at above.
  int inked = 0;
  for (uint8_t column : columns) inked += column != 0;
  EXPECT_EQ(inked, 3);
}

TEST(LastBand, IsTheLowestBandWithADot) {
  struct Case {
    int x, y;  // -1: a blank page
    int lastBand;
  };
  const Case cases[] = {{-1, -1, 0},    {0, 0, 0},        {959, 7, 0},     {5, 8, 1},
                        {0, 1087, 135}, {958, 1087, 135}, {959, 1080, 135}};
  for (const Case& c : cases) {
    auto page = std::make_unique<PageBuffer>();
    if (c.x >= 0) SetPageDot(*page, c.x, c.y);
    EXPECT_EQ(LastBand(*page), c.lastBand) << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace vellomir
