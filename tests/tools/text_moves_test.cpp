// The text cursor's steps: scrolling at the view's edges, the limits, the history and the
// line start, without the screen.
#include "tools/text_moves.h"

#include <gtest/gtest.h>

#include "page/view.h"

namespace vellomir {
namespace {

// The coarse step to left and right, in dots.
constexpr int kW = 10;

// The view's h counts bytes of 8 dots and v counts lines, while xc and yc are screen positions.
// The cursor's page dot is thus 8 * h + xc - 136, and its page line v + yc - 16.
struct Start {
  int h = 0;
  int v = 0;
  int xc = kViewLeftDot;
  int yc = kViewTopLine;
};

// For a refused step these positions repeat the start, since neither cursor nor view may change.
struct After {
  Step step;
  int h;
  int v;
  int xc;
  int yc;
};

TEST(TextMoves, StepsAtTheViewsEdgesAndLimits) {
  struct Case {
    const char* name;
    Step (*move)(TextCursor&, ViewPosition&);
    int heightLines;
    Start start;
    After after;
  };
  // A scroll is rounded up to whole units and the cursor takes back the excess. For W = 10, two
  // bytes are 16 dots, so xc drops by 6, from 612 to 606. For H = 24, the view moves 32 lines and
  // yc shifts by 8, from 97 to 89. A coarse Down fits up to yc = 96, because 96 + 24 = 120 leaves
  // the cell's 24 lines ending at the view's bottom, 144.
  const Case cases[] = {
      {"fine left inside", FineLeft, 12, {3, 0, 140, 16}, {Step::Moved, 3, 0, 139, 16}},
      {"fine left at the left edge scrolls one byte",
       FineLeft,
       12,
       {3, 0, 136, 16},
       {Step::Scrolled, 2, 0, 143, 16}},
      {"fine left at the page's left edge",
       FineLeft,
       12,
       {0, 0, 136, 16},
       {Step::Refused, 0, 0, 136, 16}},
      {"fine right to 624", FineRight, 12, {0, 0, 623, 16}, {Step::Moved, 0, 0, 624, 16}},
      {"fine right at 624 scrolls",
       FineRight,
       12,
       {5, 0, 624, 16},
       {Step::Scrolled, 6, 0, 617, 16}},
      {"fine right at h 58", FineRight, 12, {58, 0, 624, 16}, {Step::Refused, 58, 0, 624, 16}},
      {"coarse right near the edge scrolls 2 bytes",
       CoarseRight,
       12,
       {0, 0, 612, 16},
       {Step::Scrolled, 2, 0, 606, 16}},
      {"coarse right refused short of h 58",
       CoarseRight,
       12,
       {56, 0, 612, 16},
       {Step::Refused, 56, 0, 612, 16}},
      {"coarse up scrolls 32 lines for H 24",
       CoarseUp,
       24,
       {0, 64, 136, 30},
       {Step::Scrolled, 0, 32, 136, 38}},
      {"coarse up at the page top", CoarseUp, 24, {0, 0, 136, 30}, {Step::Refused, 0, 0, 136, 30}},
      {"coarse down inside", CoarseDown, 24, {0, 0, 136, 96}, {Step::Moved, 0, 0, 136, 120}},
      {"coarse down scrolls 32 for H 24",
       CoarseDown,
       24,
       {0, 0, 136, 97},
       {Step::Scrolled, 0, 32, 136, 89}},
      {"coarse down at v 916", CoarseDown, 24, {0, 900, 136, 97}, {Step::Refused, 0, 900, 136, 97}},
      {"fine down at the bottom scrolls 8",
       FineDown,
       24,
       {0, 0, 136, 120},
       {Step::Scrolled, 0, 8, 136, 113}},
      {"fine up at the top scrolls 8",
       FineUp,
       24,
       {0, 16, 136, 16},
       {Step::Scrolled, 0, 8, 136, 23}},
      {"fine up at the page top", FineUp, 24, {0, 0, 136, 16}, {Step::Refused, 0, 0, 136, 16}},
  };
  for (const Case& c : cases) {
    ViewPosition view{c.start.h, c.start.v};
    // The cursor gets its width and height here; its position is then overwritten to put it at the
    // edge under test.
    TextCursor cursor = StartTextCursor(kW, c.heightLines, view);
    cursor.xc = c.start.xc;
    cursor.yc = c.start.yc;
    const Step step = c.move(cursor, view);
    EXPECT_EQ(step, c.after.step) << c.name;
    EXPECT_EQ(view.h, c.after.h) << c.name;
    EXPECT_EQ(view.v, c.after.v) << c.name;
    EXPECT_EQ(cursor.xc, c.after.xc) << c.name;
    EXPECT_EQ(cursor.yc, c.after.yc) << c.name;
  }
}

TEST(TextMoves, LeftTakesBackEachStepThenStepsByWAndStartsANewLineThere) {
  ViewPosition view{2, 0};
  TextCursor cursor = StartTextCursor(kW, 12, view);
  // A step of 0 dots is recorded too: the total is 29, but the history holds four entries, and it
  // takes four Lefts to return to 136.
  for (int dots : {11, 7, 0, 11}) AdvanceBy(cursor, view, dots);
  EXPECT_EQ(cursor.xc, 136 + 29);
  EXPECT_EQ(cursor.historyCount, 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CoarseLeft(cursor, view), Step::Moved);
  EXPECT_EQ(cursor.xc, 136);
  EXPECT_EQ(cursor.lineStartX, 136);
  // By W, scrolling two bytes: one dot further left on the page than W alone would need.
  EXPECT_EQ(CoarseLeft(cursor, view), Step::Scrolled);
  EXPECT_EQ(view.h, 0);
  EXPECT_EQ(cursor.xc, 142);
  // With the history empty, Left moves the line start along with the cursor, so a following
  // NextLine would return to this new place.
  EXPECT_EQ(cursor.lineStartH, 0);
  EXPECT_EQ(cursor.lineStartX, 142);
  // The step by W was not recorded, so StepBack has nothing to undo, whereas CoarseLeft would go
  // on by W.
  EXPECT_EQ(StepBack(cursor, view), Step::Refused);
}

TEST(TextMoves, TheHistoryHolds256StepsAndFurtherStepsAreTakenUnrecorded) {
  ViewPosition view{0, 0};
  TextCursor cursor = StartTextCursor(kW, 12, view);
  // The sums below rest on all 300 steps being taken, so the first refusal ends the test.
  for (int i = 0; i < 300; ++i) ASSERT_NE(FineRight(cursor, view), Step::Refused);
  EXPECT_EQ(cursor.historyCount, kTextHistoryEntries);
  EXPECT_EQ(8 * view.h + cursor.xc - 136, 300);
  for (int i = 0; i < 256; ++i) ASSERT_NE(StepBack(cursor, view), Step::Refused);
  // The history keeps the first 256 steps and undoes distances, not positions: 300 - 256 leaves
  // the cursor 44 dots from the start, though the unrecorded steps were the last ones.
  EXPECT_EQ(8 * view.h + cursor.xc - 136, 44);
  EXPECT_EQ(StepBack(cursor, view), Step::Refused);
}

TEST(TextMoves, NextLineGoesBackToTheLineStartAndDownEvenWhenTheViewScrolledRight) {
  ViewPosition view{0, 0};
  TextCursor cursor = StartTextCursor(kW, 12, view);
  // Fifty steps of 11 make 550 dots, more than the view is wide, so the view has to scroll.
  for (int i = 0; i < 50; ++i) AdvanceBy(cursor, view, 11);
  EXPECT_GT(view.h, 0);
  EXPECT_EQ(NextLine(cursor, view), Step::Scrolled);
  EXPECT_EQ(view.h, 0);
  EXPECT_EQ(cursor.xc, 136);
  EXPECT_EQ(cursor.yc, 28);
  // The history is emptied on a new line, so Left there cannot take back steps made on the line
  // above.
  EXPECT_EQ(cursor.historyCount, 0);

  // At the page's last text line the Down is refused: the cursor stays at the line start and
  // the line's step is still there to take back.
  view = ViewPosition{0, 916};
  cursor = StartTextCursor(kW, 12, view);
  // A cell of 12 lines fits down to yc = 132; 130 + 12 = 142 would need a scroll, which is refused
  // here.
  cursor.yc = 130;
  AdvanceBy(cursor, view, 11);
  NextLine(cursor, view);
  EXPECT_EQ(cursor.xc, 136);
  EXPECT_EQ(cursor.yc, 130);
  EXPECT_EQ(cursor.historyCount, 1);
}

}  // namespace
}  // namespace vellomir
