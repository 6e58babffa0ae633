// The band's columns one 8 x 8 square at a time in a 64-bit word: the form for machines
// without SSE2, and the yardstick the wide form of band_columns.cpp is checked and timed
// against. Same contract as BandColumns, byte for byte.
#pragma once

#include "print/band_columns.h"

namespace vellomir {

void BandColumnsPlain(const PageBuffer& page, int band, std::span<uint8_t, kBandColumns> columns);

}  // namespace vellomir
