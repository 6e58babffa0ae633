// The moves of a placement: where the held image floats over the view window and how the
// arrow keys move it against the page, scrolling the view when it is pushed against an edge.
// Measured against the page a coarse move is always 8 dots or 8 lines and a fine move 1 dot
// or 1 line, whether the image moves on the screen or the view moves under it.
#pragma once

#include <cstdint>

#include "page/view.h"
#include "shell/screen_layout.h"
#include "symbols/hold_buffer.h"

namespace vellomir {

// The screen byte column and line of the held image's top-left byte; a placement starts at
// the view's top-left corner.
struct PlacementSpot {
  int column = kViewLeftColumn;
  int line = kViewTopLine;
};

// What a move changed, and so what has to be redrawn: nothing, the image on an unmoved view,
// or the view's place on the page.
enum class Moved : uint8_t { Nothing, Image, View };

// The image's top-left byte lies over page byte column h + column - 17 of page line
// v + line - 16, and the view's h (0..58) and v (0..960, steps of 8) stay in range.
struct PlacementMotion {
  HoldBuffer& hold;
  ViewPosition& view;
  PlacementSpot& spot;
};

// Coarse moves: a byte left or right, eight lines up or down. Right moves the image while its
// right edge is left of the view's and otherwise scrolls; Up moves it while it stays at or
// below the view's top line. Example: Right with a 4-byte image at column 75 scrolls the view.
Moved MoveLeft(PlacementMotion motion);
Moved MoveRight(PlacementMotion motion);
Moved MoveUp(PlacementMotion motion);
Moved MoveDown(PlacementMotion motion);

// Fine moves: one dot or one line. Sideways the content shifts inside the image's bytes
// (dotShift 0..7); past a byte boundary the rectangle moves a byte and the content shifts
// back, so seven fine Rights fill a symbol's blank column and the eighth moves it a byte right
// at dotShift 0. At the view's top or bottom edge a fine Up or Down scrolls the view 8 lines.
Moved FineLeft(PlacementMotion motion);
Moved FineRight(PlacementMotion motion);
Moved FineUp(PlacementMotion motion);
Moved FineDown(PlacementMotion motion);

}  // namespace vellomir
