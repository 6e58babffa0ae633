// Turning the page into dot-matrix graphics: bands of 8 lines, each sent as 960 bytes of
// vertical dot columns.
#pragma once

#include <cstdint>

#include "page/page_buffer.h"

namespace vellomir {

constexpr int kBandLines = 8;
constexpr int kPageBands = kPageHeightLines / kBandLines;  // 136
constexpr int kBandColumns = kPageWidthDots;               // 960

// The highest band with a set dot, found by 16-bit words (a band counts at its first non-zero
// word); 0 for a blank page.
int LastBand(const PageBuffer& page);

// The 960 graphics bytes of band `band` (0..135), column 0 first. In the byte for dot column x
// the band's top line gives bit 7 and its bottom line bit 0: a dot at (7, 7) makes byte 7
// equal 1, a dot at (0, 0) makes byte 0 equal 128.
void BandColumns(const PageBuffer& page, int band, uint8_t (&columns)[kBandColumns]);

}  // namespace vellomir
