// The shapes tool (main menu row 11): lines, boxes and circles drawn on the page through the
// view. A cross marks the place; F1 starts a chain of lines, F2 a box and F3 a circle from the
// cross's centre. Lines and boxes are previewed by inverting their dots in the page itself,
// circles on the screen only; RETURN sets the dots, ESC abandons the shape, and ESC with only
// the cross on the view returns to the menu.
#pragma once

namespace vellomir {

struct App;

void ShapesCommand(App& app);

}  // namespace vellomir
