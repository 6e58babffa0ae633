// The dot editor: 62 x 21 page dots magnified in the view window, each an 8 x 6 cell (a
// 6 x 5 block when set), with a true-size picture of the same dots below the menu. The arrows
// move a cursor over the cells and scroll the dots by one at the window's edges; RETURN
// inverts the dot under the cursor in the page at once; ESC gives the view back.
#pragma once

namespace vellomir {

struct App;

constexpr int kZoomWidthDots = 62;
constexpr int kZoomHeightLines = 21;
constexpr int kZoomMaxLeftDot = 897;   // so the page's last column is never shown
constexpr int kZoomMaxTopLine = 1067;  // the page's last line is the window's last

// Opens on the page dot (xDots, yLine), the window's top-left cell, clamped to the limits.
void EditDots(App& app, int xDots, int yLine);

}  // namespace vellomir
