// Reading one shape out of a PRINTSHOP or PRINTMASTER graphics library onto the symbol
// editor's canvas. A shape is 88 x 52 dots stored as this program stores images: 52 rows of
// 11 bytes, bit 7 the leftmost dot, a set bit ink. Nothing else of the library is read.
#pragma once

#include <cstdint>

#include "design/settings.h"

namespace vellomir {

struct App;

constexpr int kShapeWidthBytes = 11;
constexpr int kShapeHeightLines = 52;
constexpr int kShapeBytes = kShapeWidthBytes * kShapeHeightLines;  // 572

// Where shape `number` (0 the first) starts: 572 x N in a PRINTSHOP library, 577 x N + 4 in a
// PRINTMASTER one (5 bytes between shapes, 4 before the first). Shape 1 of a PRINTMASTER
// library starts at byte 581.
uint32_t ShapeOffset(ShapeFormat format, int number);

// Asks for the library's file name (up to 12 characters, opened in the current directory of
// the current drive like every typed name) and the shape's number (1..3 digits, asked again
// after a non-digit, or with "The number you have entered is too high, please reenter." on row
// 21 when the shape would start at or past the file's end), reads it into the hold buffer (11
// x 52, dot shift 0; a shape cut short by the file's end replaces only the start of the rows)
// and shows it on the canvas, which it replaces. True when a shape was read. An empty answer
// or a file that cannot be opened ends it silently with the canvas and the hold buffer as
// they were. The caller writes its prompts again afterwards.
bool ImportShape(App& app);

}  // namespace vellomir
