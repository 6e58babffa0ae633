// The page turned into bands of vertical dot columns, against a plain dot-by-dot version.
#include "print/band_columns.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "print_machine.h"

namespace vellomir {
namespace {

using testing::PageDot;
using testing::SetPageDot;

// Holds BandColumns and LastBand to values worked out dot by dot. A band is eight dot rows high,
// and a column byte carries the band's top dot in bit 7 and its bottom dot in bit 0. The first
// test fills a page from a fixed seed, so a failure repeats, and the others place single dots at
// the edges.
TEST(BandColumns, EqualsTheDotByDotColumnsOnARandomPage) {
  auto page = std::make_unique<PageBuffer>();
  std::mt19937 random(7);
  for (uint8_t& byte : page->bytes) byte = random() % 3 == 0 ? uint8_t(random()) : 0;
  uint8_t columns[kBandColumns];
  for (int band : {0, 1, 67, 135}) {
    BandColumns(*page, band, columns);
    for (int x = 0; x < kBandColumns; ++x) {
      uint8_t expected = 0;
      for (int r = 0; r < 8; ++r) expected |= uint8_t(PageDot(*page, x, 8 * band + r) << (7 - r));
      ASSERT_EQ(columns[x], expected) << "band " << band << " column " << x;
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
  int inked = 0;
  for (uint8_t column : columns) inked += column != 0;
  EXPECT_EQ(inked, 3);
}

TEST(LastBand, IsTheLowestBandWithADot) {
  struct Case {
    int x, y;  // -1: a blank page
    int lastBand;
  };
  // Row 8 is the first of band 1 and row 1087 belongs to band 135, 1087 / 8 rounded down. A blank
  // page gives 0, the same as ink in band 0 alone.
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
