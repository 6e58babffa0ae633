#include "print/band_columns_plain.h"

namespace vellomir {
namespace {

// Transposes the 8 x 8 dot square held with row r in byte 7 - r (row 0 the most significant
// byte), bit 7 of each byte its leftmost dot: afterwards byte 7 - k holds column k, its top
// dot in bit 7.
uint64_t TransposeSquare(uint64_t square) {
  uint64_t t = (square ^ (square >> 7)) & 0x00AA00AA00AA00AAULL;
  square ^= t ^ (t << 7);
  t = (square ^ (square >> 14)) & 0x0000CCCC0000CCCCULL;
  square ^= t ^ (t << 14);
  t = (square ^ (square >> 28)) & 0x00000000F0F0F0F0ULL;
  square ^= t ^ (t << 28);
  return square;
}

}  // namespace

void BandColumnsPlain(const PageBuffer& page, int band, std::span<uint8_t, kBandColumns> columns) {
  const uint8_t* top = page.Line(kBandLines * band);
  for (int c = 0; c < kPageWidthBytes; ++c) {
    uint64_t square = 0;
    for (int r = 0; r < kBandLines; ++r) square = (square << 8) | top[kPageWidthBytes * r + c];
    if (square != 0) square = TransposeSquare(square);
    uint8_t* out = columns.data() + kBandLines * c;
    for (int k = 0; k < kBandLines; ++k) out[k] = uint8_t(square >> (8 * (7 - k)));
  }
}

}  // namespace vellomir
