// The shapes tool from the main menu, typed as a user would: the dots a saved page keeps, the
// previews, and the moves of the cross, the end point and the circle at their limits.
#include "tools/shapes_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "page/view.h"
#include "tool_machine.h"
#include "tools/page_drawing.h"
#include "tools/shape_moves.h"

namespace vellomir {
namespace {

using testing::LitDots;
using testing::PageDots;
using testing::Steps;
using testing::ToolMachine;

// The cross starts at (370, 80) on an unmoved view: its hot spot is over page dot (237, 67).
constexpr int kStartX = 237;
// The view's first dot is at (136, 16) on the screen and the hot spot is 3 dots in from the
// cross's left and top: 370 - 136 + 3 = 237 and 80 - 16 + 3 = 67.
constexpr int kStartY = 67;

const std::string kLinePrompt = "Use arrows to extend line. Press [RETURN] to complete it.";

// Both ends are included: Row(4, 5, y) is two dots. The result is empty if fromX is greater than
// toX.
PageDots Row(int fromX, int toX, int y) {
  PageDots dots;
  for (int x = fromX; x <= toX; ++x) dots.insert({x, y});
  return dots;
}
PageDots Column(int x, int fromY, int toY) {
  PageDots dots;
  for (int y = fromY; y <= toY; ++y) dots.insert({x, y});
  return dots;
}
// A union of sets, so a dot shared by two parts, such as the corner where two segments meet,
// counts once.
PageDots Joined(std::initializer_list<PageDots> parts) {
  PageDots all;
  for (const PageDots& part : parts) all.insert(part.begin(), part.end());
  return all;
}
// The smallest box: its second corner starts one dot right of and below the first, so it has no
// inside.
PageDots FourDots(int x, int y) {
  return {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
}

TEST(ShapesTool, ReturnStraightAfterF1SetsNothingAndStaysInLineMode) {
  ToolMachine machine;
  machine.Run("Shapes", "F1 Enter");
  EXPECT_EQ(machine.Prompt(19), kLinePrompt);
  EXPECT_EQ(machine.Prompt(20), "Press [ESC] to exit.");
  EXPECT_TRUE(LitDots(machine.app().page).empty());

  // A second machine, because the first was stopped while still in line mode. Here one ESC leaves
  // line mode and the next leaves the tool, so that the page can be saved.
  ToolMachine saved;
  saved.RunAndSave("Shapes", "F1 Enter Esc Esc");
  EXPECT_TRUE(saved.SavedDots().empty());
}

TEST(ShapesTool, TheCrossIsAPlusSevenDotsAcrossShiftedWithinItsBytes) {
  struct Case {
    const char* keys;
    int left;  // the cross's left edge, X
    int top;   // Y
  };
  const Case cases[] = {
      {"", 370, 80},                         // X mod 8 = 2: the plus straddles bytes 46 and 47
      {"Kp6", 371, 80},                      // one dot right
      {"Kp6 Kp6 Kp6 Kp6 Kp6 Kp6", 376, 80},  // a whole byte
      {"Right Kp2", 378, 81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ToolMachine machine;
    machine.Run("Shapes", c.keys);
    // Walks both arms at once; they cross at d = 3, which is the hot spot.
    for (int d = 0; d < 7; ++d) {
      EXPECT_TRUE(machine.machine.Dot(c.left + 3, c.top + d)) << d;
      EXPECT_TRUE(machine.machine.Dot(c.left + d, c.top + 3)) << d;
    }
    // The dots just beyond the four arm ends must be dark, and so must one diagonal to the centre:
    // a filled block would pass the checks above but not this one.
    EXPECT_FALSE(machine.machine.Dot(c.left - 1, c.top + 3));
    EXPECT_FALSE(machine.machine.Dot(c.left + 7, c.top + 3));
    EXPECT_FALSE(machine.machine.Dot(c.left + 3, c.top - 1));
    EXPECT_FALSE(machine.machine.Dot(c.left + 3, c.top + 7));
    EXPECT_FALSE(machine.machine.Dot(c.left + 2, c.top + 2));
    EXPECT_EQ(machine.Prompt(19), "Position icon. [F1] = line  [F2] = box  [F3] = circle");
    EXPECT_TRUE(LitDots(machine.app().page).empty());
  }
}

TEST(ShapesTool, TheCirclePreviewIsOnTheScreenOnly) {
  ToolMachine machine;
  machine.Run("Shapes", "F3 Right Right");  // radius 12 around the cross's centre (373, 83)
  // Unlike the line and box previews, which invert dots in the page itself, the circle's preview
  // leaves the page untouched until RETURN.
  EXPECT_TRUE(LitDots(machine.app().page).empty());
  // The outermost dot lies at radius - 1, so radius 12 reaches 11 dots to each side. The height is
  // scaled by the aspect in thousandths: 11 * 598 / 1000 = 6 lines.
  EXPECT_TRUE(machine.machine.Dot(373 + 11, 83));
  EXPECT_TRUE(machine.machine.Dot(373 - 11, 83));
  EXPECT_TRUE(machine.machine.Dot(373, 83 + 11 * 598 / 1000));
  EXPECT_FALSE(machine.machine.Dot(373, 83));  // the cross is off while a circle is drawn
  EXPECT_EQ(machine.Prompt(19), "Use Right / Left arrows to increase and decrease diameter");
  EXPECT_EQ(machine.Prompt(20), "Use Up / Down arrows to increase and decrease aspect");
}

TEST(ShapesTool, SavedPagesKeepWhatWasCommitted) {
  struct Case {
    const char* name;
    std::string keys;
    PageDots dots;
  };
  // RETURN in a box or circle commits it and goes back to placing the cross, so one ESC then
  // leaves the tool. RETURN in a line commits the segment and starts the next from its end, so a
  // line needs two: one to drop the open segment, one to leave.
  const Case cases[] = {
      {"RETURN straight after F2: a box of four dots", "F2 Enter Esc", FourDots(kStartX, kStartY)},
      // The third segment vanishes on ESC, and the cross's hot spot is on its end: the box
      // started there shows it.
      {"a chain of two segments ended by ESC", "F1 Right Enter Down Enter Right Esc F2 Enter Esc",
       Joined({Row(kStartX, kStartX + 8, kStartY), Column(kStartX + 8, kStartY, kStartY + 8),
               FourDots(kStartX + 16, kStartY + 8)})},
      {"fine steps of the keypad",
       "F1 Kp6 Kp6 Kp2 Enter Esc Esc",
       {{kStartX, kStartY}, {kStartX + 1, kStartY}, {kStartX + 2, kStartY + 1}}},
      {"a circle of radius 2 at the start aspect: three dots", "F3 Enter Esc",
       Row(kStartX - 1, kStartX + 1, kStartY)},
      // The second F3 starts again at radius 2 and aspect 598.
      {"F3 starts afresh", "F3 Right Right Up Kp8 Esc F3 Enter Esc",
       Row(kStartX - 1, kStartX + 1, kStartY)},
      // The cross at the view's left edge (h = 0) is over page dot 5: a coarse Left of E is
      // refused, a fine one reaches 4.
      {"the end point at the page's left edge", Steps("Left", 31) + "F1 Left Kp4 Enter Esc Esc",
       Row(4, 5, kStartY)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolMachine machine;
    machine.RunAndSave("Shapes", c.keys);
    EXPECT_EQ(machine.SavedDots(), c.dots);
  }
}

// Type-ahead is discarded before every key read: keys typed while a step is drawn are lost.
TEST(ShapesTool, KeysTypedAheadDuringAStepAreDropped) {
  // A key marked "!" is typed while the step before it is still being drawn. Each case types three
  // steps and expects just the first to count.
  struct Case {
    const char* name;
    std::string keys;
    PageDots dots;
  };
  const Case cases[] = {
      {"the cross", "Right !Right !Right F2 Enter Esc", FourDots(kStartX + 8, kStartY)},
      {"the end point", "F1 Right !Right !Right Enter Esc Esc", Row(kStartX, kStartX + 8, kStartY)},
      {"the circle", "F3 Kp6 !Kp6 !Kp6 Enter Esc", [] {
         auto page = std::make_unique<PageBuffer>();
         // Radius 3 is the starting 2 and one fine step; had the other two keys been kept, it
         // would be 5.
         DrawPageEllipse(*page, {kStartX, kStartY, 3, PlotMode::Set, 598});
         return LitDots(*page);
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolMachine machine;
    machine.RunAndSave("Shapes", c.keys);
    EXPECT_EQ(machine.SavedDots(), c.dots);
  }
}

TEST(ShapesTool, ACircleNearTheViewsEdgeIsCommittedWhole) {
  // Seven Downs take the cross's top to line 136: the hot spot is over page line 123, and a
  // circle of radius 22 reaches 12 lines below it, past the view's last line (127).
  ToolMachine machine;
  machine.RunAndSave("Shapes", Steps("Down", 7) + "F3 Right Right Right Right Enter Esc");
  auto expected = std::make_unique<PageBuffer>();
  DrawPageEllipse(*expected, {kStartX, kStartY + 56, 22, PlotMode::Set, 598});
  const PageDots dots = machine.SavedDots();
  EXPECT_EQ(dots, LitDots(*expected));
  // Checks the lowest line by number too, so the test doesn't rest on DrawPageEllipse alone, which
  // drew the expected page.
  EXPECT_EQ(
      std::max_element(dots.begin(), dots.end(), [](auto a, auto b) { return a.second < b.second; })
          ->second,
      kStartY + 56 + 12);
}

TEST(ShapesTool, ALineReachingPastTheViewScrollsIt) {
  ToolMachine machine;
  // The same moves without F1 serve as a check: Rights and RETURN set dots only once a line has
  // been started.
  machine.RunAndSave("Shapes", Steps("Right", 40) + "Enter Esc Esc");
  EXPECT_TRUE(machine.SavedDots().empty());  // no line begun: the cross moved alone

  ToolMachine line;
  line.RunAndSave("Shapes", "F1 " + Steps("Right", 40) + "Enter Esc Esc");
  // 40 coarse steps of 8 dots end at page dot 237 + 320 = 557. An unmoved view shows dots 0 to
  // 495, so the view has to scroll, and the line must stay whole across it.
  EXPECT_EQ(line.SavedDots(), Row(kStartX, kStartX + 320, kStartY));
  EXPECT_GT(line.app().view.h, 0);
}

TEST(ShapesTool, PreviewsInvertThePageAndEscRestoresIt) {
  const auto inked = [](App& app) {
    // Inks every third byte, so the preview crosses both inked and blank bytes; on a blank page
    // inverting would look the same as setting.
    for (int i = 0; i < kPageBytes; i += 3) app.page.bytes[i] = 0xA5;
  };
  ToolMachine box;
  box.Run("Shapes", "F2 Right Right Down", inked);
  auto expected = std::make_unique<PageBuffer>();
  for (int i = 0; i < kPageBytes; i += 3) expected->bytes[i] = 0xA5;
  // Two Rights and a Down move the second corner by 16 and 8 from where it starts, one dot off the
  // first: hence 17 and 9.
  DrawPageBox(*expected, kStartX, kStartY, kStartX + 17, kStartY + 9, PlotMode::Invert);
  EXPECT_EQ(box.app().page.bytes, expected->bytes);

  ToolMachine abandoned;
  // Abandons a box, a line and a circle in turn on one page, so dots left over by any of them
  // would show at the end.
  abandoned.Run("Shapes", "F2 Right Down Kp6 Esc F1 Right Right Down Esc F3 Right Esc", inked);
  for (int i = 0; i < kPageBytes; ++i) {
    // An ASSERT, so that a broken page stops at its first wrong byte and doesn't report every one.
    ASSERT_EQ(abandoned.app().page.bytes[i], i % 3 == 0 ? 0xA5 : 0) << i;
  }
}

TEST(ShapeMoves, EndPointStaysInTheViewAndScrollsAtItsEdges) {
  struct Case {
    PagePoint from;
    ViewPosition view;
    Arrow arrow;
    Step step;
    ShapeMove move;
    PagePoint to;
    ViewPosition viewAfter;
  };
  const Case cases[] = {
      {{5, 40}, {0, 0}, Arrow::Left, Step::Coarse, ShapeMove::Refused, {5, 40}, {0, 0}},
      {{5, 40}, {0, 0}, Arrow::Left, Step::Fine, ShapeMove::Moved, {4, 40}, {0, 0}},
      {{13, 40}, {1, 0}, Arrow::Left, Step::Coarse, ShapeMove::Scrolled, {5, 40}, {0, 0}},
      {{495, 40}, {0, 0}, Arrow::Right, Step::Fine, ShapeMove::Scrolled, {496, 40}, {1, 0}},
      {{959, 40}, {58, 0}, Arrow::Right, Step::Fine, ShapeMove::Refused, {959, 40}, {58, 0}},
      {{952, 40}, {58, 0}, Arrow::Right, Step::Coarse, ShapeMove::Refused, {952, 40}, {58, 0}},
      {{100, 127}, {0, 0}, Arrow::Down, Step::Fine, ShapeMove::Scrolled, {100, 128}, {0, 8}},
      {{100, 1087}, {0, 960}, Arrow::Down, Step::Fine, ShapeMove::Refused, {100, 1087}, {0, 960}},
      {{100, 1080}, {0, 960}, Arrow::Down, Step::Coarse, ShapeMove::Refused, {100, 1080}, {0, 960}},
      {{100, 1079}, {0, 960}, Arrow::Down, Step::Coarse, ShapeMove::Moved, {100, 1087}, {0, 960}},
      {{100, 3}, {0, 0}, Arrow::Up, Step::Coarse, ShapeMove::Refused, {100, 3}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << " arrow " << int(c.arrow)
                                      << " step " << int(c.step));
    // Copies, because MoveEndPoint changes the point and the view in place.
    PagePoint end = c.from;
    ViewPosition view = c.view;
    EXPECT_EQ(MoveEndPoint(end, view, c.arrow, c.step), c.move);
    EXPECT_EQ(end, c.to);
    EXPECT_EQ(view.h, c.viewAfter.h);
    EXPECT_EQ(view.v, c.viewAfter.v);
  }
}

TEST(ShapeMoves, CrossScrollsTheViewAtItsEdgesAndFineStepsMoveOneAgainstThePage) {
  struct Case {
    Cross from;
    ViewPosition view;
    Arrow arrow;
    Step step;
    ShapeMove move;
    Cross to;
    ViewPosition viewAfter;
  };
  // The cross is held in screen dots. A coarse step at an edge scrolls the view by 8 and leaves
  // the cross where it is. A fine step scrolls by 8 as well and moves the cross back 7, for a net
  // step of one on the page: from x 136 at h 3 a fine Left gives x 143 at h 2, so the hot spot
  // goes from page dot 27 to 26.
  const Case cases[] = {
      {{144, 80}, {3, 0}, Arrow::Left, Step::Coarse, ShapeMove::Moved, {136, 80}, {3, 0}},
      {{143, 80}, {3, 0}, Arrow::Left, Step::Coarse, ShapeMove::Scrolled, {143, 80}, {2, 0}},
      {{136, 80}, {3, 0}, Arrow::Left, Step::Fine, ShapeMove::Scrolled, {143, 80}, {2, 0}},
      {{136, 80}, {0, 0}, Arrow::Left, Step::Fine, ShapeMove::Refused, {136, 80}, {0, 0}},
      {{622, 80}, {0, 0}, Arrow::Right, Step::Fine, ShapeMove::Moved, {623, 80}, {0, 0}},
      {{623, 80}, {0, 0}, Arrow::Right, Step::Fine, ShapeMove::Scrolled, {616, 80}, {1, 0}},
      {{618, 80}, {58, 0}, Arrow::Right, Step::Coarse, ShapeMove::Refused, {618, 80}, {58, 0}},
      {{370, 128}, {0, 0}, Arrow::Down, Step::Coarse, ShapeMove::Moved, {370, 136}, {0, 0}},
      {{370, 136}, {0, 0}, Arrow::Down, Step::Fine, ShapeMove::Moved, {370, 137}, {0, 0}},
      {{370, 137}, {0, 952}, Arrow::Down, Step::Fine, ShapeMove::Scrolled, {370, 130}, {0, 960}},
      // Placed on an end point in the view's top lines, the cross's top lies above line 16: a
      // fine Up scrolls, or is refused at the page's top.
      {{370, 13}, {0, 8}, Arrow::Up, Step::Fine, ShapeMove::Scrolled, {370, 20}, {0, 0}},
      {{370, 13}, {0, 0}, Arrow::Up, Step::Fine, ShapeMove::Refused, {370, 13}, {0, 0}},
      {{370, 23}, {0, 0}, Arrow::Up, Step::Coarse, ShapeMove::Refused, {370, 23}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << " arrow " << int(c.arrow)
                                      << " step " << int(c.step));
    Cross cross = c.from;
    ViewPosition view = c.view;
    EXPECT_EQ(MoveCross(cross, view, c.arrow, c.step), c.move);
    EXPECT_EQ(cross.x, c.to.x);
    EXPECT_EQ(cross.y, c.to.y);
    EXPECT_EQ(view.h, c.viewAfter.h);
    EXPECT_EQ(view.v, c.viewAfter.v);
  }
}

TEST(ShapeMoves, RadiusAndAspectKeepTheirRanges) {
  struct Case {
    int radius, aspect;
    Arrow arrow;
    Step step;
    int radiusAfter, aspectAfter;
  };
  // A step that would leave the range is refused, not cut to the limit: 250 + 5 gives 255, but 251
  // stays. Fine steps reach 1 and 255 for the radius, 1 and 1000 for the aspect. A coarse Left
  // takes 7 to 2 but leaves 6 alone, so only a fine step brings the radius to 1.
  const Case cases[] = {
      {251, 598, Arrow::Right, Step::Coarse, 251, 598},
      {254, 598, Arrow::Right, Step::Coarse, 254, 598},
      {254, 598, Arrow::Right, Step::Fine, 255, 598},
      {255, 598, Arrow::Right, Step::Fine, 255, 598},
      {250, 598, Arrow::Right, Step::Coarse, 255, 598},
      {7, 598, Arrow::Left, Step::Coarse, 2, 598},
      {6, 598, Arrow::Left, Step::Coarse, 6, 598},
      {2, 598, Arrow::Left, Step::Fine, 1, 598},
      {1, 598, Arrow::Left, Step::Fine, 1, 598},
      {2, 990, Arrow::Up, Step::Coarse, 2, 1000},
      {2, 991, Arrow::Up, Step::Coarse, 2, 991},
      {2, 999, Arrow::Up, Step::Fine, 2, 1000},
      {2, 11, Arrow::Down, Step::Coarse, 2, 1},
      {2, 10, Arrow::Down, Step::Coarse, 2, 10},
      {2, 1, Arrow::Down, Step::Fine, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.radius << " " << c.aspect << " arrow " << int(c.arrow)
                                      << " step " << int(c.step));
    // The centre and the plot mode are only fillers here; the checks below look at radius and
    // aspect, which ChangeCircle updates in place.
    EllipseParams circle{0, 0, uint16_t(c.radius), PlotMode::Set, uint16_t(c.aspect)};
    ChangeCircle(circle, c.arrow, c.step);
    EXPECT_EQ(circle.radius, c.radiusAfter);
    EXPECT_EQ(circle.aspect, c.aspectAfter);
  }
}

}  // namespace
}  // namespace vellomir
