// The moves of a placement against the page: coarse and fine steps, the dot shift, and the
// view scrolling when the image is pushed against an edge.
#include "symbols/placement_moves.h"

#include <gtest/gtest.h>

#include <vector>

#include "symbols/hold_transforms.h"

namespace vellomir {
namespace {

// A symbol as the picker gives it: 2 bytes of ink and the blank byte column, 3 lines.
HoldBuffer FreshSymbol() {
  HoldBuffer hold;
  hold.SetSize(3, 3);
  const uint8_t rows[] = {0xFF, 0x81, 0x00, 0x81, 0x81, 0x00, 0xFF, 0xFF, 0x00};
  std::copy(std::begin(rows), std::end(rows), hold.Rows());
  return hold;
}

std::vector<uint8_t> RowsOf(const HoldBuffer& hold) {
  return {hold.Rows(), hold.Rows() + hold.Width() * hold.Height()};
}

struct Placing {
  HoldBuffer hold = FreshSymbol();
  ViewPosition view;
  PlacementSpot spot;
  PlacementMotion Motion() { return {hold, view, spot}; }
};

TEST(PlacementMoves, EightFineRightsFillTheBlankColumnThenMoveAByte) {
  Placing placing;
  const std::vector<uint8_t> original = RowsOf(placing.hold);
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(FineRight(placing.Motion()), Moved::Image);
    EXPECT_EQ(placing.hold.dotShift, i);
    EXPECT_EQ(placing.spot.column, kViewLeftColumn);
  }
  // Nothing lost: the top row's 16 dots now start at dot 7.
  EXPECT_EQ(placing.hold.Rows()[0], 0x01);
  EXPECT_EQ(placing.hold.Rows()[1], 0xFF);
  EXPECT_EQ(placing.hold.Rows()[2], 0x02);

  EXPECT_EQ(FineRight(placing.Motion()), Moved::Image);
  EXPECT_EQ(placing.hold.dotShift, 0);
  EXPECT_EQ(placing.spot.column, kViewLeftColumn + 1);
  EXPECT_EQ(RowsOf(placing.hold), original);
}

TEST(PlacementMoves, FineLeftFromDotShiftZeroAtTheLeftEdge) {
  // With the view scrolled right it scrolls one byte back and shifts the content 7 dots in.
  Placing scrolled;
  scrolled.view.h = 5;
  EXPECT_EQ(FineLeft(scrolled.Motion()), Moved::View);
  EXPECT_EQ(scrolled.view.h, 4);
  EXPECT_EQ(scrolled.spot.column, kViewLeftColumn);
  EXPECT_EQ(scrolled.hold.dotShift, 7);
  EXPECT_EQ(scrolled.hold.Rows()[0], 0x01);

  // At the page's left edge it does nothing at all.
  Placing atEdge;
  EXPECT_EQ(FineLeft(atEdge.Motion()), Moved::Nothing);
  EXPECT_EQ(atEdge.hold.dotShift, 0);
  EXPECT_EQ(RowsOf(atEdge.hold), RowsOf(FreshSymbol()));
}

TEST(PlacementMoves, FineLeftUndoesFineRight) {
  Placing placing;
  placing.spot.column = 30;
  for (int i = 0; i < 11; ++i) FineRight(placing.Motion());
  for (int i = 0; i < 11; ++i) FineLeft(placing.Motion());
  EXPECT_EQ(placing.spot.column, 30);
  EXPECT_EQ(placing.hold.dotShift, 0);
  EXPECT_EQ(RowsOf(placing.hold), RowsOf(FreshSymbol()));
}

TEST(PlacementMoves, CoarseUpNearTheTopScrollsOrStops) {
  Placing scrolled;
  scrolled.spot.line = 20;
  scrolled.view.v = 16;
  EXPECT_EQ(MoveUp(scrolled.Motion()), Moved::View);
  EXPECT_EQ(scrolled.view.v, 8);
  EXPECT_EQ(scrolled.spot.line, 20);

  Placing atTop;
  atTop.spot.line = 20;
  EXPECT_EQ(MoveUp(atTop.Motion()), Moved::Nothing);
  EXPECT_EQ(atTop.spot.line, 20);
  // A fine Up still reaches the view's top line.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(FineUp(atTop.Motion()), Moved::Image);
  EXPECT_EQ(atTop.spot.line, kViewTopLine);
  EXPECT_EQ(FineUp(atTop.Motion()), Moved::Nothing);
}

TEST(PlacementMoves, EdgesOfTheViewAndOfThePage) {
  struct Case {
    const char* name;
    Moved (*move)(PlacementMotion);
    PlacementSpot spot;
    ViewPosition view;
    Moved moved;
    PlacementSpot spotAfter;
    ViewPosition viewAfter;
  };
  // The image is 3 bytes by 3 lines.
  const Case cases[] = {
      {"Left inside", MoveLeft, {20, 40}, {3, 8}, Moved::Image, {19, 40}, {3, 8}},
      {"Left at the edge", MoveLeft, {17, 40}, {3, 8}, Moved::View, {17, 40}, {2, 8}},
      {"Left at the page edge", MoveLeft, {17, 40}, {0, 8}, Moved::Nothing, {17, 40}, {0, 8}},
      {"Right inside", MoveRight, {75, 40}, {3, 8}, Moved::Image, {76, 40}, {3, 8}},
      {"Right at the edge", MoveRight, {76, 40}, {3, 8}, Moved::View, {76, 40}, {4, 8}},
      {"Right at the page edge", MoveRight, {76, 40}, {58, 8}, Moved::Nothing, {76, 40}, {58, 8}},
      {"Up inside", MoveUp, {20, 24}, {3, 8}, Moved::Image, {20, 16}, {3, 8}},
      {"Down inside", MoveDown, {20, 133}, {3, 8}, Moved::Image, {20, 141}, {3, 8}},
      {"Down at the edge", MoveDown, {20, 134}, {3, 8}, Moved::View, {20, 134}, {3, 16}},
      {"Down at the page end", MoveDown, {20, 134}, {3, 960}, Moved::Nothing, {20, 134}, {3, 960}},
      {"fine Down inside", FineDown, {20, 140}, {3, 8}, Moved::Image, {20, 141}, {3, 8}},
      {"fine Down at the edge", FineDown, {20, 141}, {3, 8}, Moved::View, {20, 141}, {3, 16}},
      {"fine Down at the page end",
       FineDown,
       {20, 141},
       {3, 960},
       Moved::Nothing,
       {20, 141},
       {3, 960}},
      {"fine Up at the edge", FineUp, {20, 16}, {3, 8}, Moved::View, {20, 16}, {3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Placing placing;
    placing.spot = c.spot;
    placing.view = c.view;
    EXPECT_EQ(c.move(placing.Motion()), c.moved);
    EXPECT_EQ(placing.spot.column, c.spotAfter.column);
    EXPECT_EQ(placing.spot.line, c.spotAfter.line);
    EXPECT_EQ(placing.view.h, c.viewAfter.h);
    EXPECT_EQ(placing.view.v, c.viewAfter.v);
  }
}

TEST(PlacementMoves, AnImageScaledPastTheRightEdgeScrollsTheView) {
  Placing placing;
  placing.spot = {60, 16};
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ScaleUp(placing.hold));  // 24 bytes, 24 lines
  EXPECT_EQ(MoveRight(placing.Motion()), Moved::View);
  EXPECT_EQ(placing.spot.column, 60);
  EXPECT_EQ(placing.view.h, 1);
}

TEST(PlacementMoves, FineRightOfAnImageWithoutBlankColumnLosesItsRightmostDots) {
  HoldBuffer hold;
  hold.SetSize(11, 1);
  std::fill(hold.Rows(), hold.Rows() + 11, 0xFF);
  ViewPosition view;
  PlacementSpot spot;
  FineRight({hold, view, spot});
  EXPECT_EQ(hold.Rows()[0], 0x7F);
  EXPECT_EQ(hold.Rows()[10], 0xFF);
  // Shifted back by the eighth move, the lost column stays lost.
  for (int i = 0; i < 7; ++i) FineRight({hold, view, spot});
  EXPECT_EQ(hold.Rows()[0], 0xFF);
  EXPECT_EQ(hold.Rows()[10], 0x80);
}

}  // namespace
}  // namespace vellomir
