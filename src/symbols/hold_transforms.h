// Transforms of the held image, as the placement applies them. W is the width in bytes and H
// the height in lines; dot (x, y) is bit 7 - x mod 8 of byte x / 8 of row y. Each works in the
// hold buffer's storage, through its scratch area where the image grows or turns; none writes
// outside the storage, and an empty image (W or H 0) is left as it is.
#pragma once

#include "symbols/hold_buffer.h"

namespace vellomir {

// Left-right mirror of the whole rectangle, blank column and shifted content included: new
// (x, y) = old (8W - 1 - x, y). A symbol's blank column ends up on its left.
void Flip(HoldBuffer& hold);

// Upside down: new row y = old row H - 1 - y.
void Invert(HoldBuffer& hold);

// Every dot becomes a 2 x 2 block: 2W x 2H. Refused (false, image unchanged) when the result
// would be wider than 255 bytes, taller than 255 lines or larger than the storage, so a 4 x 10
// image can be doubled three times (32 x 80) but a 40 x 60 one not at all.
bool ScaleUp(HoldBuffer& hold);

// Undoes ScaleUp: W / 2 x H / 2, the left dot of every pair and rows 0, 2, 4, ... surviving.
void ScaleDown(HoldBuffer& hold);

// Moves the content of every row `dots` (1..7) dots right; the first dots become blank and the
// last ones are lost. ShiftLeft is the mirror image.
void ShiftRight(HoldBuffer& hold, int dots);
void ShiftLeft(HoldBuffer& hold, int dots);

// A quarter turn clockwise of the image as it is: new (x, y) = old (y, H - 1 - x). The new
// height is 8W lines and the new width s x ceil(H / 8s) bytes, s the scale factor, the dots
// past H on the right of each row blank; rounding to whole multiples of s keeps a scaled-up
// image made of 2s x 2s blocks, so ScaleDown afterwards still gives exactly the turned
// original. The dot shift becomes 0 (the turned content starts at the left edge) and the
// scale factor is kept. A 2 x 10 image at scale 1 becomes 2 x 16: ceil(10 / 8) = 2 bytes, 16
// lines. Refused (false, image unchanged) when the result would not fit as for ScaleUp.
bool Rotate(HoldBuffer& hold);

}  // namespace vellomir
