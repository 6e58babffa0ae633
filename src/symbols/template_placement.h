// Placing a finished symbol on the template's picture, which the view window shows: the held
// image floats over it (exclusive-or), RETURN copies it there and records its rectangle.
#pragma once

#include <cstdint>

#include "symbols/placement_moves.h"

namespace vellomir {

struct App;

enum class TemplatePlacement : uint8_t { Placed, Aborted };

// The held image must keep the symbol limit (at most 32 bytes wide and 64 lines tall, as every
// finished symbol does); otherwise, or when it is empty, the result is Aborted at once and
// nothing changes. Starts at `start`, pulled left and up as far as needed for the whole image
// to lie inside the view window (an edited symbol may have grown past the view's edge from
// its old place). The arrows, by scan code so the keypad's digit arrows too, move the image a
// byte or a line inside the view; it never scrolls. F1 flips, F4 turns it upside down, F2
// doubles it and F3 halves it again. A doubling whose result would break the limit is refused
// with the bell (a 2 x 40 symbol is not doubled to 4 x 80, a 16 x 32 one is doubled once), and
// F2 does nothing after three doublings; Flip and Invert keep the size. RETURN copies the
// image into its rectangle, blank column included, writes `slot` as that rectangle and copies
// the view window into the picture. ESC gives up, undoing the transforms so that the hold
// buffer holds the image as it came; the caller redraws the screen. The scale factor is 1
// again at either end.
TemplatePlacement PlaceInTemplate(App& app, PlacementSpot start, int slot);

// The view window's 62 x 128 bytes into the template's picture: a change made on the screen
// is committed.
void KeepViewAsPicture(App& app);

}  // namespace vellomir
