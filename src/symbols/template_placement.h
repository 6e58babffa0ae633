// Placing a finished symbol on the template's picture, which the view window shows: the held
// image floats over it (exclusive-or), RETURN copies it there and records its rectangle.
#pragma once

#include <cstdint>

#include "symbols/placement_moves.h"

namespace vellomir {

struct App;

enum class TemplatePlacement : uint8_t { Placed, Aborted };

// Starts at `start`, pulled left and up as far as needed for the whole image to lie inside
// the view window (an edited symbol may have grown past the view's edge from its old place).
// The arrows, by scan code so the keypad's digit arrows too, move the image a byte or a line
// inside the view; it never scrolls. F1 flips, F4 turns it upside down, F2 doubles it (at
// most three times, and only while the result still fits the view and the hold buffer with a
// blank column) and F3 halves it again. RETURN copies the image into its rectangle, blank
// column included, writes `slot` as that rectangle and copies the view window into the
// picture. ESC gives up, undoing the transforms so that the hold buffer holds the image as it
// came; the caller redraws the screen. The scale factor is 1 again at either end.
TemplatePlacement PlaceInTemplate(App& app, PlacementSpot start, int slot);

// The view window's 62 x 128 bytes into the template's picture: a change made on the screen
// is committed.
void KeepViewAsPicture(App& app);

}  // namespace vellomir
