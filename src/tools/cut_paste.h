// Cut, copy, paste and zoom (main menu row 12). A cross-hair over the view marks where an
// area or the dot editor begins: F1 encloses an area with a frame and cuts it into the hold
// buffer (with its blank column), clearing it from the page; F3 takes the same frame and
// copies without clearing; F2 places the held image (symbols/placement.h); F4 opens the dot
// editor on the page dots under the crossing. ESC returns to the menu.
#pragma once

namespace vellomir {

struct App;

void CutPasteCommand(App& app);

}  // namespace vellomir
