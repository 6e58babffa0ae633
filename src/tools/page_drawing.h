// The drawing primitives: single dots, straight lines and rectangle outlines in the page
// buffer, and ellipse outlines in the page buffer or on the screen. Page coordinates are dots
// x 0..959 and lines y 0..1087 (page_buffer.h); all arithmetic is on integers. None of them
// allocates or fails, and none writes outside the page or, for the screen ellipse, the view
// window, whatever it is passed: what falls outside is left out, dot by dot.
#pragma once

#include <cstdint>

#include "page/page_buffer.h"
#include "shell/screen.h"

namespace vellomir {

class Platform;

// A rectangle of page dots, its corners included: the lines and boxes drawn within it change
// no dot outside it and each dot inside as the whole shape would.
struct PageArea {
  int left = 0;
  int top = 0;
  int right = kPageWidthDots - 1;
  int bottom = kPageHeightLines - 1;
};

// Combines page dot (x, y) with the mode: Clear, Set or Invert.
void PlotPageDot(PageBuffer& page, int x, int y, PlotMode mode);

// The dots of the straight line from (x1, y1) to (x2, y2), both ends included, walked along
// the longer axis (along x on a tie) with the error starting at zero: (0,0)-(5,2) plots (0,0)
// (1,0) (2,1) (3,1) (4,2) (5,2). Unlike DrawScreenLine it plots nothing when both ends are the
// same dot, so that a line of no length leaves the page alone.
void DrawPageLine(PageBuffer& page, int x1, int y1, int x2, int y2, PlotMode mode);
// Only the dots of that line that lie in `area`.
void DrawPageLine(PageBuffer& page, int x1, int y1, int x2, int y2, PlotMode mode,
                  const PageArea& area);

// The outline with corners (x1, y1) and (x2, y2), as passed (not reordered): top (x1,y1)-(x2,y1),
// left (x1,y1+1)-(x1,y2), right (x2,y2)-(x2,y1+1), bottom (x2-1,y2)-(x1+1,y2). With
// x2 >= x1 + 2 and y2 >= y1 + 2 every dot is plotted once, so drawing it twice with Invert
// restores the page; (x,y)-(x+1,y+1) plots exactly four dots.
void DrawPageBox(PageBuffer& page, int x1, int y1, int x2, int y2, PlotMode mode);
// Only the dots of that outline that lie in `area`.
void DrawPageBox(PageBuffer& page, int x1, int y1, int x2, int y2, PlotMode mode,
                 const PageArea& area);

// An ellipse outline: centre, radius r (1..255; the outline reaches r - 1 dots either side)
// and the aspect in thousandths (1..1000) that scales every vertical offset, rounded down.
struct EllipseParams {
  uint16_t centreX = 0;
  uint16_t centreY = 0;
  uint16_t radius = 1;
  PlotMode mode = PlotMode::Set;
  uint16_t aspect = 1000;
};

// For each point pair (a, b) of the walk (ellipse_walk.h), with A and B the scaled a and b:
// (x0+a, y0+B) (x0+a, y0-B) (x0-a, y0-B) (x0-a, y0+B), then (x0+b, y0+A) (x0+b, y0-A)
// (x0-b, y0-A) (x0-b, y0+A). Dots off the page are skipped.
void DrawPageEllipse(PageBuffer& page, const EllipseParams& ellipse);
// The same outline in screen coordinates through PlotScreenDot; dots outside the view window
// (x 136..631, y 16..143) are skipped.
void DrawScreenEllipse(Platform& platform, const EllipseParams& ellipse);

}  // namespace vellomir
