// The platform's 8 x 8 character set (of the project's own drawing), and reading text back
// from the screen through it.
#pragma once

#include <cstdint>

namespace vellomir {

// The eight rows of a character's cell, top first, bit 7 the leftmost dot; a set bit is lit.
// Every code has a cell; codes without a drawing of their own are blank.
const uint8_t* CharacterGlyph(uint8_t code);

// The character shown in text cell (row, column) of the 16 KB video memory: a printable
// character whose cell matches plainly or inverted, or -1 when none matches (or the cell is
// off the 25 x 80 screen). A blank cell and an all-lit cell both read as ' '.
int ReadTextCell(const uint8_t* videoMemory, int row, int column);

}  // namespace vellomir
