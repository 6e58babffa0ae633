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

// What one quarter turn hands on to the next turn of the same run (F5 pressed again and again
// with nothing between): the turned rows are whole bytes, so when the old height was not a
// multiple of 8 (8s at scale factor s) the turned content is followed by blank dots that only
// round it up. The next turn leaves them out, so four turns give back the exact image.
struct TurnRun {
  int roundingDots = 0;  // blank dots between the content and the blank column
};

// A quarter turn clockwise that keeps the blank column. With s the scale factor, the last s
// byte columns are the blank column when every one of their bytes is 0 (then they, and the
// rounding dots of the run's last turn, are left out); otherwise the whole image is the
// content. The content, C dots wide and H lines tall, turns to new (x, y) = old (y, H - 1 - x):
// H dots, rounded up to whole multiples of s bytes, and C lines; s blank bytes are added on
// the right. So seven fine Rights after a turn lose nothing, and a scaled-up image turns into
// the scaled-up turn of the original. The dot shift becomes 0 and the scale factor is kept.
// A 3 x 13 symbol (two bytes and the blank column) becomes 3 x 16: two bytes holding 13 dots
// and the blank column, 16 lines; its run's next turn makes it 3 x 13 again. Refused (false,
// image and run unchanged) when the result would not fit, as for ScaleUp.
bool Rotate(HoldBuffer& hold, TurnRun& run);

}  // namespace vellomir
