// Placing the held image on the page: it floats over the view window (drawn with exclusive-or)
// while the keys move and transform it, and RETURN ORs it into the page.
#pragma once

#include <cstdint>

namespace vellomir {

struct App;

enum class Placement : uint8_t { Dropped, Aborted };

// Starts with the image's top-left byte at the view's top-left corner and the dot shift the
// hold buffer has. Arrows move it by a byte or 8 lines, the keypad's digit arrows (a character
// with an arrow's scan code) by a dot or a line, pushing against the view's edges scrolls the
// view; F1 flips, F2 and F3 scale up and down by 2 (at most three times up, and down only to
// undo), F4 turns it upside down, F5 turns it a quarter clockwise keeping its blank column
// (four F5s in a row give it back). RETURN draws it with OR and stamps it into the page; ESC
// takes it off the view. Either way the scale factor returns to
// 1, while the hold buffer keeps the transformed image and the view any scrolling. The
// floating image is clipped to the view window; an empty image is neither drawn nor stamped.
Placement PlaceHeldImage(App& app);

// ORs the held image into the page at the place under screen byte column `column` and screen
// line `line` of the view window, leaving out whatever falls past the page's right edge or
// last line: page byte (v + line - 16 + y) x 120 + (h + column - 17 + k) |= byte k of row y.
void StampHeldImage(App& app, int column, int line);

}  // namespace vellomir
