// The moves of the shapes tool, without the screen: the cross over the view window, the end
// point of a line or a box over the page, and the size and aspect of a circle. Each says
// whether it was accepted and whether the view scrolled; a refused move changes nothing.
// Measured against the page the cross and the end point always move 8 (coarse) or 1 (fine)
// dots or lines, whether they move on the screen or the view moves under them.
#pragma once

#include <cstdint>

#include "page/view.h"
#include "tools/page_drawing.h"

namespace vellomir {

enum class Arrow : uint8_t { Left, Right, Up, Down };
// An arrow that arrives with a character (a keypad digit with NumLock, or Shift with the grey
// arrows) makes a fine step.
enum class Step : uint8_t { Coarse, Fine };

enum class ShapeMove : uint8_t { Refused, Moved, Scrolled };

// The cross: X the screen column of its left edge, Y the screen line of its top row. Its hot
// spot, the centre, is at screen (X + 3, Y + 3), over page dot (8h + X - 133, v + Y - 13).
struct Cross {
  int x = 370;
  int y = 80;
};
constexpr int kCrossHotSpotOffset = 3;

struct PagePoint {
  int x = 0;
  int y = 0;
  bool operator==(const PagePoint&) const = default;
};

PagePoint HotSpotOnPage(const Cross& cross, const ViewPosition& view);
// The page dots the view window shows: x 8h .. 8h + 495, lines v .. v + 127.
PageArea ViewArea(const ViewPosition& view);
// The cross placed with its hot spot on a page point inside the view.
Cross CrossOn(PagePoint point, const ViewPosition& view);

// Within the view the left edge stays in 136..625 and the top in 16..137; a step that would
// leave scrolls the view one byte or 8 lines instead, a fine one moving the cross 7 the other
// way. Example: a coarse Left at X = 140 with h = 3 gives h = 2 and keeps X.
ShapeMove MoveCross(Cross& cross, ViewPosition& view, Arrow arrow, Step step);

// The end point stays in the view (8h .. 8h + 495, v .. v + 127); a step that would leave it
// scrolls the view one step and moves the point all the same, and at the page's edge such a
// step is refused whole. Example: fine Left with E.x = 5 and h = 0 gives 4; coarse is refused.
ShapeMove MoveEndPoint(PagePoint& end, ViewPosition& view, Arrow arrow, Step step);

// Left and Right change the radius (5 or 1 at a time, 1..255), Up and Down the aspect (10 or
// 1, 1..1000). A coarse Left needs a radius of at least 7, so it never goes below 2.
ShapeMove ChangeCircle(EllipseParams& circle, Arrow arrow, Step step);

}  // namespace vellomir
