// The view window over the page buffer, the rulers that follow it, and the mapping from
// screen places to page places.
#include "page/view.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform.h"
#include "app/app.h"
#include "shell/screen.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::TestMachine;

// Painted over the ruler places between two refreshes, so a place that still holds it was not
// redrawn. A uniform fill cannot pass for a picture, because the picture bytes change from one
// column or entry to the next.
constexpr uint8_t kSentinel = 0xA5;

// Ruler pictures whose every byte tells where it came from.
uint8_t HorizontalRulerByte(int row, int column) {
  // The value rises by 1 per column and by 13 per row, so a picture drawn one column or one row
  // off compares unequal. Row 2, column 5 gives 1 + 26 + 5 = 32.
  return uint8_t(1 + row * 13 + column);
}
uint8_t VerticalRulerByte(int entry, int half) {
  // The first half is the low eight bits of the entry and repeats after 256 entries; the second
  // carries the higher bits, so the pair still tells entries apart over the page's height. Entry
  // 960 (3C0h) gives C0h and BCh.
  return uint8_t(half == 0 ? entry : 0x80 | entry >> 4);
}

struct ViewMachine {
  ViewMachine() : platform(machine.platform()), app(&machine.app()) {
    // The ruler buffer holds the horizontal picture first, one page-wide row after another, then
    // two bytes for each page line of the vertical one.
    for (int r = 0; r < kHorizontalRulerLines; ++r)
      for (int c = 0; c < kPageWidthBytes; ++c)
        app->rulers.bytes[kPageWidthBytes * r + c] = HorizontalRulerByte(r, c);
    for (int e = 0; e < kPageHeightLines; ++e)
      for (int half = 0; half < 2; ++half)
        app->rulers.bytes[kHorizontalRulerBytes + 2 * e + half] = VerticalRulerByte(e, half);
    // Mode 6 is 640 by 200 with one bit per dot, which the eight dots per byte in the helpers
    // below depend on.
    platform.SetVideoMode(6);
  }

  uint8_t Screen(int line, int column) const { return ScreenLineBytes(platform, line)[column]; }
  // The highest bit is the leftmost dot: x = 141 is column 17, mask 04h.
  bool ScreenDotLit(int x, int line) const { return Screen(line, x / 8) & (0x80 >> (x % 8)); }
  void SetPageDot(int x, int y) { app->page.Line(y)[x / 8] |= uint8_t(0x80 >> (x % 8)); }

  // True when the horizontal ruler's place shows columns h.. of the picture.
  bool HorizontalRulerShows(int h) const {
    for (int r = 0; r < kHorizontalRulerLines; ++r)
      for (int c = 0; c < kViewWidthBytes; ++c)
        if (Screen(kHorizontalRulerTopLine + r, kViewLeftColumn + c) !=
            HorizontalRulerByte(r, h + c))
          return false;
    return true;
  }
  bool VerticalRulerShows(int v) const {
    for (int k = 0; k < kViewHeightLines; ++k)
      for (int half = 0; half < 2; ++half)
        if (Screen(kViewTopLine + k, kVerticalRulerColumn + half) != VerticalRulerByte(v + k, half))
          return false;
    return true;
  }
  // Writes to screen memory behind the view's back, so the ruler marks keep their values and the
  // next refresh decides from them alone.
  void FillRulerPlaces(uint8_t value) {
    for (int r = 0; r < kHorizontalRulerLines; ++r)
      std::memset(ScreenLineBytes(platform, kHorizontalRulerTopLine + r) + kViewLeftColumn, value,
                  kViewWidthBytes);
    for (int k = 0; k < kViewHeightLines; ++k)
      std::memset(ScreenLineBytes(platform, kViewTopLine + k) + kVerticalRulerColumn, value, 2);
  }
  bool RulerPlacesHold(uint8_t value, bool horizontal) const {
    if (horizontal) {
      for (int r = 0; r < kHorizontalRulerLines; ++r)
        for (int c = 0; c < kViewWidthBytes; ++c)
          if (Screen(kHorizontalRulerTopLine + r, kViewLeftColumn + c) != value) return false;
    } else {
      for (int k = 0; k < kViewHeightLines; ++k)
        for (int half = 0; half < 2; ++half)
          if (Screen(kViewTopLine + k, kVerticalRulerColumn + half) != value) return false;
    }
    return true;
  }
  bool ViewBlank() const {
    for (int k = 0; k < kViewHeightLines; ++k)
      for (int c = 0; c < kViewWidthBytes; ++c)
        if (Screen(kViewTopLine + k, kViewLeftColumn + c) != 0) return false;
    return true;
  }

  // Must stay declared before platform and app, which refer into it: members are initialised in
  // the order of declaration.
  TestMachine machine;
  Platform& platform;
  App* app;
};

TEST(View, FirstMovedRefresh_ShowsRulerStartsAndBlankView) {
  ViewMachine m;
  // Ten lit bytes inside the view; copying the empty page has to clear them as well.
  std::memset(ScreenLineBytes(m.platform, 80) + 40, 0xFF, 10);  // something under the view
  RefreshView(*m.app, Refresh::Moved);
  EXPECT_TRUE(m.HorizontalRulerShows(0));
  EXPECT_TRUE(m.VerticalRulerShows(0));
  EXPECT_TRUE(m.ViewBlank());
  // The rulers stay in their places: the bytes beside them are untouched.
  EXPECT_EQ(m.Screen(kHorizontalRulerTopLine, kViewLeftColumn - 1), 0);
  EXPECT_EQ(m.Screen(kHorizontalRulerTopLine, kViewRightColumn + 1), 0);
  EXPECT_EQ(m.Screen(kHorizontalRulerTopLine - 1, kViewLeftColumn), 0);
  EXPECT_EQ(m.Screen(kViewTopLine - 1, kVerticalRulerColumn), 0);
  EXPECT_EQ(m.Screen(kViewBottomLine + 1, kVerticalRulerColumn), 0);
}

// A moved refresh redraws a ruler only when its mark differs from the position.
TEST(View, MovedRefresh_RedrawsOnlyTheRulerThatMoved) {
  // h counts byte columns of eight dots and v counts page lines, so 58, 960 is the far corner.
  struct Case {
    const char* what;
    int h, v;
    bool horizontalRedrawn, verticalRedrawn;
  };
  const Case cases[] = {
      {"nothing moved", 0, 0, false, false},
      {"one step right", 1, 0, true, false},
      {"one step down", 0, 8, false, true},
      {"both", 58, 960, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewMachine m;
    // Draws both rulers at 0, 0 and sets their marks; without it the first case would find them
    // undrawn and redraw both.
    RefreshView(*m.app, Refresh::Moved);
    m.FillRulerPlaces(kSentinel);
    m.SetPageDot(8 * c.h, c.v);  // the view's top-left dot at the new place
    m.app->view = {c.h, c.v};
    RefreshView(*m.app, Refresh::Moved);
    // A ruler either shows the new position or still holds the sentinel everywhere; checking both
    // rules out a partly redrawn one.
    EXPECT_EQ(m.HorizontalRulerShows(c.h), c.horizontalRedrawn);
    EXPECT_EQ(m.RulerPlacesHold(kSentinel, /*horizontal=*/true), !c.horizontalRedrawn);
    EXPECT_EQ(m.VerticalRulerShows(c.v), c.verticalRedrawn);
    EXPECT_EQ(m.RulerPlacesHold(kSentinel, /*horizontal=*/false), !c.verticalRedrawn);
    EXPECT_TRUE(m.ScreenDotLit(kViewLeftDot, kViewTopLine));  // the view was recopied
  }
}

TEST(View, PlainRefresh_CopiesThePageAndLeavesTheRulers) {
  ViewMachine m;
  m.app->view = {3, 16};
  m.SetPageDot(8 * 3 + 5, 16 + 7);
  RefreshView(*m.app, Refresh::Plain);
  EXPECT_TRUE(m.ScreenDotLit(kViewLeftDot + 5, kViewTopLine + 7));
  EXPECT_TRUE(m.RulerPlacesHold(0, /*horizontal=*/true));
  EXPECT_TRUE(m.RulerPlacesHold(0, /*horizontal=*/false));
}

TEST(View, FarCorner_ShowsTheLastDotAndLine) {
  ViewMachine m;
  m.SetPageDot(kPageWidthDots - 1, kPageHeightLines - 1);
  m.SetPageDot(kPageWidthDots - 2, kPageHeightLines - 128);
  m.app->view = {kViewMaxH, kViewMaxV};
  RefreshView(*m.app, Refresh::Moved);
  EXPECT_TRUE(m.ScreenDotLit(kViewRightColumn * 8 + 7, kViewBottomLine));  // dot 631
  EXPECT_TRUE(m.ScreenDotLit(kViewRightColumn * 8 + 6, kViewTopLine));
  EXPECT_TRUE(m.HorizontalRulerShows(58));
  EXPECT_TRUE(m.VerticalRulerShows(960));
}

// The refresh writes the held position back into the app's view, so later code reads a position
// that is on the page.
TEST(View, PositionOffThePage_IsHeldAtItsEdge) {
  ViewMachine m;
  m.app->view = {kViewMaxH + 5, kViewMaxV + 8};
  RefreshView(*m.app, Refresh::Moved);
  EXPECT_EQ(m.app->view.h, kViewMaxH);
  EXPECT_EQ(m.app->view.v, kViewMaxV);
  m.app->view = {-1, -8};
  RefreshView(*m.app, Refresh::Moved);
  EXPECT_EQ(m.app->view.h, 0);
  EXPECT_EQ(m.app->view.v, 0);
}

TEST(View, ResetView_GoesHomeAndRedrawsBothRulersNextTime) {
  ViewMachine m;
  RefreshView(*m.app, Refresh::Moved);
  m.FillRulerPlaces(kSentinel);
  m.app->view = {0, 0};
  // The position is already 0, 0, so only forgetting the ruler marks can make the next moved
  // refresh draw them again.
  ResetView(*m.app);
  EXPECT_EQ(m.app->view.h, 0);
  EXPECT_EQ(m.app->view.v, 0);
  EXPECT_TRUE(m.RulerPlacesHold(kSentinel, true));  // no refresh of its own
  RefreshView(*m.app, Refresh::Moved);
  EXPECT_TRUE(m.HorizontalRulerShows(0));
  EXPECT_TRUE(m.VerticalRulerShows(0));
}

TEST(View, ScreenToPageMapping) {
  struct Case {
    ViewPosition view;
    int column, line;
    int pageByte;
  };
  // The byte is 120 * (v + line - 16) + h + column - 17. The last case gives 120 * 22 + 5 = 2645;
  // the one before it is the last byte of the page.
  const Case cases[] = {
      {{0, 0}, 17, 16, 0},
      {{7, 40}, 17, 16, 120 * 40 + 7},
      {{58, 960}, 17, 16, 120 * 960 + 58},
      {{58, 960}, 78, 143, 120 * 1087 + 119},
      {{2, 8}, 20, 30, 120 * (8 + 14) + 2 + 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageByteUnder(c.view, c.column, c.line), c.pageByte);
  }
  EXPECT_EQ(PageDotUnder({0, 0}, kViewLeftDot), 0);
  EXPECT_EQ(PageDotUnder({58, 0}, 631), 959);
  EXPECT_EQ(PageLineUnder({0, 960}, kViewBottomLine), 1087);
}

}  // namespace
}  // namespace vellomir
