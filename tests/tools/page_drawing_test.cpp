// The drawing primitives against the worked examples: line walks, boxes, the ellipse walk and
// its rounded root, and the clip of the ellipses at the page's and the view's edges.
#include "tools/page_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "page/page_buffer.h"
#include "shell/screen_layout.h"
#include "support/test_machine.h"
#include "tools/ellipse_walk.h"

namespace vellomir {
namespace {

using Dot = std::pair<int, int>;
using DotSet = std::set<Dot>;

constexpr uint8_t kGraphicsMode = 6;

// Byte x / 8 of the line holds the dot, its leftmost dot in the high bit: x = 10 gives byte 1 and
// mask 80h >> 2 = 20h. Nothing here checks the range, so x and y must be on the page.
bool IsLit(const PageBuffer& page, int x, int y) {
  return (page.Line(y)[x / 8] & (0x80 >> (x % 8))) != 0;
}

// Scans the whole page, so a stray dot anywhere makes a comparison fail. The set keeps neither the
// order of plotting nor how often a dot was set. Bytes of zero are skipped, as they hold no lit
// dots.
DotSet LitDots(const PageBuffer& page) {
  DotSet dots;
  for (int y = 0; y < kPageHeightLines; ++y) {
    for (int k = 0; k < kPageWidthBytes; ++k) {
      if (page.Line(y)[k] == 0) continue;
      for (int x = 8 * k; x < 8 * k + 8; ++x) {
        if (IsLit(page, x, y)) dots.insert({x, y});
      }
    }
  }
  return dots;
}

// A page with a few bytes of ink, so that a restore is not just a blank page again.
std::unique_ptr<PageBuffer> InkedPage() {
  auto page = std::make_unique<PageBuffer>();
  // The values depend on i alone, so two calls give equal pages and one can serve as the untouched
  // copy of the other.
  for (int i = 0; i < kPageBytes; i += 97) page->bytes[i] = static_cast<uint8_t>(i * 31);
  return page;
}

TEST(PageLine, WalksAlongTheLongerAxisAndEndsOnTheSecondEnd) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<Dot> dots;
  };
  // The dots are listed in walking order for the reader, but compared as sets. In the first case
  // the error grows by 2 a step and is tested against 5 / 2 = 2: it passes at 4 and again at 3, so
  // y steps on the way to x = 2 and to x = 4.
  const Case cases[] = {
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},  // a tie: a clean diagonal
      {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {10, 7, 13, 7, {{10, 7}, {11, 7}, {12, 7}, {13, 7}}},
      {13, 9, 13, 7, {{13, 9}, {13, 8}, {13, 7}}},
      {957, 1087, 959, 1086, {{957, 1087}, {958, 1087}, {959, 1086}}},
      {6, 6, 6, 6, {}},  // no length: nothing, where a screen line plots the dot
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    auto page = std::make_unique<PageBuffer>();
    DrawPageLine(*page, c.x1, c.y1, c.x2, c.y2, PlotMode::Set);
    EXPECT_EQ(LitDots(*page), DotSet(c.dots.begin(), c.dots.end()));
  }
}

TEST(PageBox, PlotsItsFourEdgesEachDotOnce) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<Dot> dots;
  };
  // The edges are the top, the left side from y1 + 1, the right side up to y1 + 1, and the bottom
  // from x2 - 1 to x1 + 1. In a box two lines high both sides have no length and plot nothing, so
  // (4,5) and (8,5) stay blank in the second case. In the first the bottom runs from 4 to 5 and
  // fills both places itself.
  const Case cases[] = {
      {4, 4, 5, 5, {{4, 4}, {5, 4}, {4, 5}, {5, 5}}},  // no side edges: four dots
      {4, 4, 8, 5, {{4, 4}, {5, 4}, {6, 4}, {7, 4}, {8, 4}, {5, 5}, {6, 5}, {7, 5}}},
      // Three wide: the bottom edge from (5,6) to (5,6) has no length.
      {4, 4, 6, 6, {{4, 4}, {5, 4}, {6, 4}, {4, 5}, {6, 5}, {4, 6}, {6, 6}}},
      {4,
       4,
       7,
       6,
       {{4, 4}, {5, 4}, {6, 4}, {7, 4}, {4, 5}, {7, 5}, {4, 6}, {5, 6}, {6, 6}, {7, 6}}},
      // Corners as passed, not reordered: each edge runs from where the rule says.
      {6,
       6,
       4,
       4,
       {{4, 6},
        {5, 6},
        {6, 6},
        {6, 7},
        {6, 5},
        {6, 4},
        {4, 5},
        {4, 7},
        {3, 4},
        {4, 4},
        {5, 4},
        {7, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    auto page = std::make_unique<PageBuffer>();
    DrawPageBox(*page, c.x1, c.y1, c.x2, c.y2, PlotMode::Set);
    EXPECT_EQ(LitDots(*page), DotSet(c.dots.begin(), c.dots.end()));
  }
}

// Inverting is its own inverse, so the second pass restores the page only if it visits the same
// dots as the first, whatever ink lies under them.
TEST(PageDrawing, TwiceInInvertModeRestoresThePage) {
  struct Case {
    const char* name;
    // A pointer of this type picks the overloads that take no area. A default argument for the
    // area would not fit it.
    void (*draw)(PageBuffer&, int, int, int, int, PlotMode);
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {"line", DrawPageLine, 3, 5, 950, 1080},
      {"steep line", DrawPageLine, 900, 1000, 17, 2},
      {"box", DrawPageBox, 3, 3, 959, 1087},
      {"box drawn backwards", DrawPageBox, 700, 600, 9, 11},
      {"narrow box", DrawPageBox, 100, 100, 102, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = InkedPage();
    const auto before = InkedPage();
    c.draw(*page, c.x1, c.y1, c.x2, c.y2, PlotMode::Invert);
    // Without this check a shape that drew nothing would pass the comparison below.
    EXPECT_NE(page->bytes, before->bytes);
    c.draw(*page, c.x1, c.y1, c.x2, c.y2, PlotMode::Invert);
    EXPECT_EQ(page->bytes, before->bytes);
  }
}

// The line as its rule says, dot by dot: along the longer axis (x on a tie), the other
// coordinate stepped once the error, from zero, passes half the longer distance. Each dot
// toggles `dots`, as Invert does.
void ToggleRuleLine(DotSet& dots, int x1, int y1, int x2, int y2) {
  // The loop below would plot one dot for a line with no length. The box edges rely on getting
  // none, as with the sides of a box two lines high.
  if (x1 == x2 && y1 == y2) return;
  const bool alongX = std::abs(x2 - x1) >= std::abs(y2 - y1);
  const int major = alongX ? std::abs(x2 - x1) : std::abs(y2 - y1);
  const int minor = alongX ? std::abs(y2 - y1) : std::abs(x2 - x1);
  // When a coordinate does not change its step is 1 but is never taken: the error then stays at
  // zero and cannot pass half the longer distance.
  const int stepX = x2 >= x1 ? 1 : -1;
  const int stepY = y2 >= y1 ? 1 : -1;
  int x = x1, y = y1, error = 0;
  for (int n = 0; n <= major; ++n) {
    // A dot off the page is left out but the walk goes on, so the error and the places of later
    // dots are the same as for an unclipped line.
    if (x >= 0 && x < kPageWidthDots && y >= 0 && y < kPageHeightLines) {
      // erase returns 0 when the dot was not in the set; only then is it inserted, so a second
      // visit removes it again.
      if (!dots.erase({x, y})) dots.insert({x, y});
    }
    (alongX ? x : y) += alongX ? stepX : stepY;
    error += minor;
    if (error > major / 2) {
      error -= major;
      (alongX ? y : x) += alongX ? stepY : stepX;
    }
  }
}

// Within an area a shape inverts exactly the dots of the whole shape that lie in it.
TEST(PageDrawing, WithinAnAreaOnlyTheShapesDotsThereChange) {
  struct Shape {
    const char* name;
    bool box;
    int x1, y1, x2, y2;
  };
  const Shape shapes[] = {
      {"line", false, 3, 3, 959, 1087},      {"steep line back", false, 900, 1000, 17, 2},
      {"shallow line", false, 0, 500, 959, 560}, {"row", false, 950, 970, 2, 970},
      {"column", false, 470, 0, 470, 1087},  {"box", true, 3, 3, 959, 1087},
      {"box drawn backwards", true, 700, 1000, 9, 11},
  };
  // Both ends of an area belong to it: 464 to 959 is 496 dots. The empty one has its right and
  // bottom before its left and top.
  const PageArea areas[] = {
      {464, 960, 959, 1087},     // the view at its bottom-right
      {0, 0, 495, 127},          // at its top-left
      {400, 520, 895, 647},      // in the middle
      {-50, 1000, 2000, 5000},   // reaching off the page
      {600, 600, 500, 500},      // empty
      {0, 0, kPageWidthDots - 1, kPageHeightLines - 1},  // the whole page
  };
  for (const Shape& shape : shapes) {
    DotSet rule;
    const auto [x1, y1, x2, y2] = std::array{shape.x1, shape.y1, shape.x2, shape.y2};
    if (shape.box) {
      ToggleRuleLine(rule, x1, y1, x2, y1);
      ToggleRuleLine(rule, x1, y1 + 1, x1, y2);
      ToggleRuleLine(rule, x2, y2, x2, y1 + 1);
      ToggleRuleLine(rule, x2 - 1, y2, x1 + 1, y2);
    } else {
      ToggleRuleLine(rule, x1, y1, x2, y2);
    }
    for (const PageArea& area : areas) {
      SCOPED_TRACE(std::string(shape.name) + " in " + std::to_string(area.left) + "," +
                   std::to_string(area.top));
      // The expected dots are cut from the finished shape. A line that was shortened to the area
      // and walked afresh from there, with its error back at zero, could step at other places and
      // would fail.
      DotSet expected;
      for (const Dot& dot : rule) {
        if (dot.first >= area.left && dot.first <= area.right && dot.second >= area.top &&
            dot.second <= area.bottom) {
          expected.insert(dot);
        }
      }
      auto page = std::make_unique<PageBuffer>();
      if (shape.box) {
        DrawPageBox(*page, x1, y1, x2, y2, PlotMode::Invert, area);
      } else {
        DrawPageLine(*page, x1, y1, x2, y2, PlotMode::Invert, area);
      }
      EXPECT_EQ(LitDots(*page), expected);
    }
  }
}

// Dots 10 and 11 are bits 20h and 10h of byte 1, so the byte goes 20h, 30h, 10h: clearing one dot
// must leave its neighbour. Dot (959,1087) is the lowest bit of the last byte.
TEST(PageDrawing, ModesClearSetAndInvertOneDot) {
  auto page = std::make_unique<PageBuffer>();
  PlotPageDot(*page, 10, 1, PlotMode::Set);
  EXPECT_EQ(page->Line(1)[1], 0x20);
  PlotPageDot(*page, 11, 1, PlotMode::Invert);
  EXPECT_EQ(page->Line(1)[1], 0x30);
  PlotPageDot(*page, 10, 1, PlotMode::Clear);
  EXPECT_EQ(page->Line(1)[1], 0x10);
  PlotPageDot(*page, 959, 1087, PlotMode::Set);
  EXPECT_EQ(page->bytes.back(), 0x01);
  // Places off the page are left alone.
  const auto before = page->bytes;
  // Each place is one step beyond a different edge: right, left, bottom and top.
  for (const Dot& dot : {Dot{960, 0}, Dot{-1, 5}, Dot{0, 1088}, Dot{4, -1}}) {
    PlotPageDot(*page, dot.first, dot.second, PlotMode::Set);
  }
  EXPECT_EQ(page->bytes, before);
}

// The whole-byte runs along a line and down a column combine as dot by dot would, in each
// mode and over ink: a line changes the dots a Set line lights and nothing else.
TEST(PageDrawing, LinesInEveryModeChangeTheirDotsOnly) {
  const auto inked = [] {  // every byte a different mix of ink and paper
    auto page = std::make_unique<PageBuffer>();
    // 37 is odd, so any 256 bytes in a row take all 256 values and the runs meet every mix of
    // bits.
    for (int i = 0; i < kPageBytes; ++i) page->bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    return page;
  };
  struct Line {
    int x1, y1, x2, y2;
  };
  // The first line lies inside one byte. The row from 2 to 29 has part of a byte at each end and
  // two whole bytes between, and is drawn both ways. The row from -5 to 970 runs off both sides,
  // column 17 goes down and up, and the last two lines slope.
  const Line lines[] = {{3, 5, 4, 5},    {2, 9, 29, 9},   {29, 9, 2, 9},  {-5, 0, 970, 0},
                        {17, 0, 17, 40}, {17, 40, 17, 3}, {0, 0, 25, 11}, {958, 1080, 959, 1087}};
  for (const Line& l : lines) {
    // The dots come from the line code itself, in Set mode on a blank page. This test therefore
    // shows that the modes agree with each other and with PlotPageDot; which dots are right is
    // settled by the PageLine test.
    auto lit = std::make_unique<PageBuffer>();
    DrawPageLine(*lit, l.x1, l.y1, l.x2, l.y2, PlotMode::Set);
    for (PlotMode mode : {PlotMode::Clear, PlotMode::Set, PlotMode::Invert}) {
      SCOPED_TRACE(::testing::Message()
                   << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2 << " mode " << int(mode));
      auto page = inked();
      auto expected = inked();
      for (const Dot& dot : LitDots(*lit)) PlotPageDot(*expected, dot.first, dot.second, mode);
      DrawPageLine(*page, l.x1, l.y1, l.x2, l.y2, mode);
      EXPECT_TRUE(page->bytes == expected->bytes);
    }
  }
}

TEST(EllipseWalk, RoundedRootIsTheNearestRootExceptAtSquares) {
  // A square from 1 up gives one less than its root: 1 gives 0, 4 gives 1, 9 gives 2. Others round
  // to the nearest, so 2 gives 1 and 3 gives 2.
  const int expected[] = {0, 0, 1, 2, 1, 2, 2, 3, 3, 2};
  for (int q = 0; q < 10; ++q) EXPECT_EQ(RoundedRoot(q), expected[q]) << "q = " << q;
  EXPECT_EQ(RoundedRoot(255 * 255), 254);
  // The root is just under 256 and rounds up to it, so a result kept in 8 bits would turn to 0.
  EXPECT_EQ(RoundedRoot(65535), 256);
}

// Pairs are compared as a list, so order and repeats count. The first number starts at radius - 1,
// and the second need not advance at each step: radius 20 has both (16,11) and (15,11).
TEST(EllipseWalk, VisitsThePointPairsOfTheWorkedExamples) {
  struct Case {
    int radius;
    std::vector<Dot> pairs;
  };
  const Case cases[] = {
      {1, {{0, 0}}},
      {2, {{1, 0}, {1, 1}}},
      {5, {{4, 0}, {4, 1}, {3, 2}, {2, 3}, {2, 4}}},
      {20,
       {{19, 0},
        {19, 1},
        {19, 2},
        {19, 3},
        {19, 4},
        {19, 5},
        {18, 6},
        {18, 7},
        {18, 8},
        {17, 9},
        {17, 10},
        {16, 11},
        {15, 11},
        {15, 12},
        {14, 13},
        {13, 14}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.radius);
    std::vector<Dot> pairs;
    WalkEllipse(c.radius, [&](int a, int b) { pairs.push_back({a, b}); });
    EXPECT_EQ(pairs, c.pairs);
  }
}

// The dots an ellipse sets around the middle of an empty page, as offsets from its centre.
constexpr Dot kMiddle{480, 544};
// The centre is half the page each way, so for radii up to 480 and aspects up to 1000 nothing is
// cut off. That makes the result the whole shape against which the clipping tests below are
// measured.
DotSet EllipseOffsets(int radius, int aspect) {
  auto page = std::make_unique<PageBuffer>();
  DrawPageEllipse(*page, {uint16_t(kMiddle.first), uint16_t(kMiddle.second), uint16_t(radius),
                          PlotMode::Set, uint16_t(aspect)});
  DotSet offsets;
  for (const Dot& dot : LitDots(*page)) {
    offsets.insert({dot.first - kMiddle.first, dot.second - kMiddle.second});
  }
  return offsets;
}

// Each walked pair serves both ways round, its vertical part times 598 / 1000 with the fraction
// dropped. (4,0) gives (4,0) and, swapped, (0,2), as 4 * 598 / 1000 = 2; (2,4) gives (2,2) and
// (4,1). The two offsets on the axes have 2 mirror images each and the other five have 4, hence
// 24.
TEST(PageEllipse, RadiusFiveAtTheStartAspectPlotsTwentyFourOffsets) {
  DotSet expected;
  for (const Dot& d :
       {Dot{4, 0}, Dot{4, 1}, Dot{3, 1}, Dot{2, 1}, Dot{2, 2}, Dot{1, 2}, Dot{0, 2}}) {
    for (const int sx : {1, -1}) {
      for (const int sy : {1, -1}) expected.insert({sx * d.first, sy * d.second});
    }
  }
  ASSERT_EQ(expected.size(), 24u);
  EXPECT_EQ(EllipseOffsets(5, 598), expected);
}

TEST(PageEllipse, RadiusOneIsTheCentreAtAnyAspect) {
  for (const int aspect : {1, 598, 1000}) {
    EXPECT_EQ(EllipseOffsets(1, aspect), (DotSet{{0, 0}})) << aspect;
  }
}

TEST(PageEllipse, ReachesRMinusOneAcrossAndTheScaledExtentUpAndDown) {
  const DotSet offsets = EllipseOffsets(255, 598);
  // Dots sort by x first, so the ends of the set are the leftmost and rightmost dots. The tallest
  // needs a search by y.
  EXPECT_EQ(offsets.begin()->first, -254);
  EXPECT_EQ(offsets.rbegin()->first, 254);
  const auto tallest = std::max_element(offsets.begin(), offsets.end(),
                                        [](Dot a, Dot b) { return a.second < b.second; });
  // Integer division: 151892 / 1000 gives 151.
  EXPECT_EQ(tallest->second, 254 * 598 / 1000);
}

TEST(PageEllipse, AtEachPageCornerDrawsOnlyWhatFallsOnThePage) {
  const DotSet offsets = EllipseOffsets(40, 700);
  for (const Dot& corner : {Dot{0, 0}, Dot{959, 0}, Dot{0, 1087}, Dot{959, 1087}, Dot{3, 500}}) {
    SCOPED_TRACE(::testing::Message() << corner.first << "," << corner.second);
    auto page = std::make_unique<PageBuffer>();
    DrawPageEllipse(*page,
                    {uint16_t(corner.first), uint16_t(corner.second), 40, PlotMode::Set, 700});
    DotSet expected;
    for (const Dot& d : offsets) {
      // The sum is taken in int, so a dot left of or above the page comes out negative and fails
      // the range check instead of wrapping round in 16 bits.
      const Dot dot{corner.first + d.first, corner.second + d.second};
      if (dot.first >= 0 && dot.first < kPageWidthDots && dot.second >= 0 &&
          dot.second < kPageHeightLines) {
        expected.insert(dot);
      }
    }
    // Guards against an empty expectation, which a page with nothing drawn would match.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(LitDots(*page), expected);
  }
}

TEST(ScreenEllipse, AtEachViewCornerDrawsOnlyInsideTheView) {
  // The offsets come from the page's ellipse, so the test also holds the screen version to the
  // same dots. At aspect 1000 the vertical parts are not shortened, and the shape reaches 59 dots
  // each way.
  const DotSet offsets = EllipseOffsets(60, 1000);
  const int right = kViewLeftDot + 8 * kViewWidthBytes - 1;
  for (const Dot& corner : {Dot{kViewLeftDot, kViewTopLine}, Dot{right, kViewTopLine},
                            Dot{kViewLeftDot, kViewBottomLine}, Dot{right, kViewBottomLine}}) {
    SCOPED_TRACE(::testing::Message() << corner.first << "," << corner.second);
    // A new machine for each corner keeps the dots of earlier ellipses out of the count.
    testing::TestMachine machine;
    machine.platform().SetVideoMode(kGraphicsMode);
    DrawScreenEllipse(machine.platform(),
                      {uint16_t(corner.first), uint16_t(corner.second), 60, PlotMode::Set, 1000});
    DotSet expected;
    for (const Dot& d : offsets) {
      const Dot dot{corner.first + d.first, corner.second + d.second};
      if (dot.first >= kViewLeftDot && dot.first <= right && dot.second >= kViewTopLine &&
          dot.second <= kViewBottomLine) {
        expected.insert(dot);
      }
    }
    DotSet lit;
    // The whole screen is read, not just the view, so a dot spilled outside the view is caught.
    for (int y = 0; y < kScreenHeightLines; ++y) {
      for (int x = 0; x < kScreenWidthDots; ++x) {
        if (machine.Dot(x, y)) lit.insert({x, y});
      }
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(lit, expected);
  }
}

}  // namespace
}  // namespace vellomir
