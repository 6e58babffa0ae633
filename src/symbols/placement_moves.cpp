/*
 * Turns an arrow key into a change of the spot, the view or the hold buffer's dot shift, and
 * reports the result so the caller knows what to redraw. A move tries the image first, then the
 * view, and returns Nothing when both are at their limit. The sideways fine moves shift dots
 * inside the bytes and hand over to the coarse moves at a byte boundary.
 */
#include "symbols/placement_moves.h"

#include "symbols/hold_transforms.h"

namespace vellomir {
namespace {

constexpr int kPastViewColumn = kViewRightColumn + 1;              // 79
constexpr int kPastViewLine = kViewBottomLine + 1;                 // 144
constexpr int kCoarseStepLines = kViewStepLines;                   // 8
constexpr int kLastCoarseLine = kPastViewLine - kCoarseStepLines;  // 136: room for one more step

// The sum is the column just past the image: 4 bytes at column 74 give 78 and may step to 75, but
// at 75 the sum is 79 and the view must scroll. An image of 62 bytes or more fails even at column
// 17, so it moves right by scrolling alone.
bool RightEdgeInside(const PlacementMotion& motion) {
  return motion.spot.column + motion.hold.Width() < kPastViewColumn;
}

}  // namespace

Moved MoveLeft(PlacementMotion motion) {
  if (motion.spot.column > kViewLeftColumn) {
    --motion.spot.column;
    return Moved::Image;
  }
  if (motion.view.h > 0) {
    --motion.view.h;
    return Moved::View;
  }
  return Moved::Nothing;
}

Moved MoveRight(PlacementMotion motion) {
  if (RightEdgeInside(motion)) {
    ++motion.spot.column;
    return Moved::Image;
  }
  if (motion.view.h < kViewMaxH) {
    ++motion.view.h;
    return Moved::View;
  }
  return Moved::Nothing;
}

Moved MoveUp(PlacementMotion motion) {
  if (motion.spot.line >= kViewTopLine + kCoarseStepLines) {
    motion.spot.line -= kCoarseStepLines;
    return Moved::Image;
  }
  if (motion.view.v > 0) {
    motion.view.v -= kViewStepLines;
    return Moved::View;
  }
  return Moved::Nothing;
}

Moved MoveDown(PlacementMotion motion) {
  if (motion.spot.line + motion.hold.Height() <= kLastCoarseLine) {
    motion.spot.line += kCoarseStepLines;
    return Moved::Image;
  }
  if (motion.view.v < kViewMaxV) {
    motion.view.v += kViewStepLines;
    return Moved::View;
  }
  return Moved::Nothing;
}

Moved FineLeft(PlacementMotion motion) {
  HoldBuffer& hold = motion.hold;
  if (hold.dotShift > 0) {
    --hold.dotShift;
    ShiftLeft(hold, 1);
    return Moved::Image;
  }
  // Tested before the shift, so a blocked move leaves the bytes and dotShift as they were.
  if (motion.spot.column == kViewLeftColumn && motion.view.h == 0) return Moved::Nothing;
  // Seven dots right inside the bytes and a byte left: one dot left on the page.
  hold.dotShift = kMaxDotShift;
  ShiftRight(hold, kMaxDotShift);
  return MoveLeft(motion);  // c > 17 or h > 0 here, so it moves
}

Moved FineRight(PlacementMotion motion) {
  HoldBuffer& hold = motion.hold;
  if (hold.dotShift < kMaxDotShift) {
    ++hold.dotShift;
    ShiftRight(hold, 1);
    return Moved::Image;
  }
  if (!RightEdgeInside(motion) && motion.view.h == kViewMaxH) return Moved::Nothing;
  hold.dotShift = 0;
  // The mirror of FineLeft: seven dots left inside the bytes and one byte right make 8 - 7 = 1 dot
  // right.
  ShiftLeft(hold, kMaxDotShift);
  return MoveRight(motion);  // room on the screen or on the page here, so it moves
}

Moved FineUp(PlacementMotion motion) {
  if (motion.spot.line > kViewTopLine) {
    --motion.spot.line;
    return Moved::Image;
  }
  if (motion.view.v > 0) {
    motion.view.v -= kViewStepLines;
    return Moved::View;
  }
  return Moved::Nothing;
}

Moved FineDown(PlacementMotion motion) {
  if (motion.spot.line + motion.hold.Height() < kPastViewLine) {
    ++motion.spot.line;
    return Moved::Image;
  }
  if (motion.view.v < kViewMaxV) {
    motion.view.v += kViewStepLines;
    return Moved::View;
  }
  return Moved::Nothing;
}

}  // namespace vellomir
