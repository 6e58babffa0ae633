// Turning the page into dot-matrix graphics: bands of 8 lines, each sent as 960 bytes of
// vertical dot columns.
#pragma once

#include <cstdint>
#include <span>

#include "page/page_buffer.h"

namespace vellomir {

constexpr int kBandLines = 8;
constexpr int kPageBands = kPageHeightLines / kBandLines;  // 136
constexpr int kBandColumns = kPageWidthDots;               // 960

// The highest band with a set dot; 0 for a blank page.
int LastBand(const PageBuffer& page);

// The 960 graphics bytes of band `band` (0..135), column 0 first. In the byte for dot column x
// the band's top line gives bit 7 and its bottom line bit 0: a dot at (7, 7) makes byte 7
// equal 1, a dot at (0, 0) makes byte 0 equal 128. Each byte column of the band is an 8 x 8
// square of dots transposed; with SSE2 sixteen squares at a time.
void BandColumns(const PageBuffer& page, int band, std::span<uint8_t, kBandColumns> columns);

}  // namespace vellomir
