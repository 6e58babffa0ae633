#include "print/band_columns.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vellomir {
namespace {

constexpr int kBandBytes = kBandLines * kPageWidthBytes;  // 960
constexpr int kWordBytes = 2;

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

// Byte columns first .. 119 one square at a time.
void SquareColumns(const uint8_t* top, int first, uint8_t* columns) {
  for (int c = first; c < kPageWidthBytes; ++c) {
    uint64_t square = 0;
    for (int r = 0; r < kBandLines; ++r) square = (square << 8) | top[kPageWidthBytes * r + c];
    uint8_t* out = columns + kBandLines * c;
    if (square != 0) square = TransposeSquare(square);
    for (int k = 0; k < kBandLines; ++k) out[k] = uint8_t(square >> (8 * (7 - k)));
  }
}

#if defined(__SSE2__)
constexpr int kBlockBytes = 16;
constexpr int kBlockedBytes = kPageWidthBytes / kBlockBytes * kBlockBytes;  // 112

// Two byte columns, bytes 0..7 the first column's lines 7..0 and bytes 8..15 the second's:
// the sign bits of the bytes are then dot column k of both, its top line in bit 7, and adding
// the vector to itself brings the next dot column to the sign bits.
void StorePair(__m128i lines, uint8_t* out) {
  uint64_t first = 0;
  uint64_t second = 0;
  for (int k = 0; k < kBandLines; ++k) {
    const auto mask = uint32_t(_mm_movemask_epi8(lines));
    first |= uint64_t(mask & 0xFF) << (8 * k);
    second |= uint64_t(mask >> 8) << (8 * k);
    lines = _mm_add_epi8(lines, lines);
  }
  std::memcpy(out, &first, sizeof first);  // little-endian: dot column k at out[k]
  std::memcpy(out + kBandLines, &second, sizeof second);
}

// Sixteen byte columns from `c` on: the 8 lines interleaved byte by byte, lines in reverse.
void BlockColumns(const uint8_t* top, int c, uint8_t* columns) {
  __m128i line[kBandLines];
  for (int r = 0; r < kBandLines; ++r) {
    line[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + kPageWidthBytes * r + c));
  }
  uint8_t* out = columns + kBandLines * c;
  __m128i any = line[0];
  for (int r = 1; r < kBandLines; ++r) any = _mm_or_si128(any, line[r]);
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF) {
    std::memset(out, 0, kBlockBytes * kBandLines);  // most of a page is blank paper
    return;
  }
  for (int half = 0; half < 2; ++half) {
    const auto pairs = [half](__m128i a, __m128i b) {
      return half == 0 ? _mm_unpacklo_epi8(a, b) : _mm_unpackhi_epi8(a, b);
    };
    const __m128i t0 = pairs(line[7], line[6]);
    const __m128i t1 = pairs(line[5], line[4]);
    const __m128i t2 = pairs(line[3], line[2]);
    const __m128i t3 = pairs(line[1], line[0]);
    const __m128i u0 = _mm_unpacklo_epi16(t0, t1);
    const __m128i u1 = _mm_unpacklo_epi16(t2, t3);
    const __m128i u2 = _mm_unpackhi_epi16(t0, t1);
    const __m128i u3 = _mm_unpackhi_epi16(t2, t3);
    uint8_t* halfOut = out + half * kBandLines * kBandLines;
    StorePair(_mm_unpacklo_epi32(u0, u1), halfOut);
    StorePair(_mm_unpackhi_epi32(u0, u1), halfOut + 2 * kBandLines);
    StorePair(_mm_unpacklo_epi32(u2, u3), halfOut + 4 * kBandLines);
    StorePair(_mm_unpackhi_epi32(u2, u3), halfOut + 6 * kBandLines);
  }
}
#endif

}  // namespace

int LastBand(const PageBuffer& page) {
  int last = 0;
  for (int band = 0; band < kPageBands; ++band) {
    const uint8_t* bytes = page.bytes.data() + kBandBytes * band;
    for (int offset = 0; offset < kBandBytes; offset += kWordBytes) {
      if (bytes[offset] != 0 || bytes[offset + 1] != 0) {
        last = band;
        break;
      }
    }
  }
  return last;
}

void BandColumns(const PageBuffer& page, int band, uint8_t (&columns)[kBandColumns]) {
  const uint8_t* top = page.Line(kBandLines * band);
#if defined(__SSE2__)
  for (int c = 0; c < kBlockedBytes; c += kBlockBytes) BlockColumns(top, c, columns);
  SquareColumns(top, kBlockedBytes, columns);  // the last 8 byte columns
#else
  SquareColumns(top, 0, columns);
#endif
}

}  // namespace vellomir
