#include "print/band_columns.h"

#include <cstring>

#include "print/band_columns_plain.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vellomir {
namespace {

constexpr int kBandBytes = kBandLines * kPageWidthBytes;  // 960

bool BandBlank(const uint8_t* bytes) {
  uint64_t any = 0;
  for (int offset = 0; offset < kBandBytes; offset += int(sizeof any)) {
    uint64_t word;
    std::memcpy(&word, bytes + offset, sizeof word);
    any |= word;
  }
  return any == 0;
}

#if defined(__SSE2__)
constexpr int kBlockBytes = 16;

// One step of the transpose: the bits of line a in the dot columns j with (j & s) != 0 change
// places with those of line a + s in the columns j - s. Bit 7 - j holds column j, so `mask`
// picks the first set (0x0F, 0x33, 0x55 for s = 4, 2, 1); shifting 16-bit lanes is safe
// because the mask drops the bits that cross from one byte into the next.
template <int s>
void SwapBlocks(__m128i& a, __m128i& b, __m128i mask) {
  const __m128i t = _mm_and_si128(_mm_xor_si128(_mm_srli_epi16(b, s), a), mask);
  a = _mm_xor_si128(a, t);
  b = _mm_xor_si128(b, _mm_slli_epi16(t, s));
}

// Byte columns c .. c + 15 of the band at `top`: sixteen squares transposed side by side,
// line r of each in byte lane of vector r, then the lanes interleaved into the output order.
void BlockColumns(const uint8_t* top, int c, uint8_t* columns) {
  __m128i line[kBandLines];
  __m128i any = _mm_setzero_si128();
  for (int r = 0; r < kBandLines; ++r) {
    line[r] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + kPageWidthBytes * r + c));
    any = _mm_or_si128(any, line[r]);
  }
  uint8_t* out = columns + kBandLines * c;
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) == 0xFFFF) {
    std::memset(out, 0, kBlockBytes * kBandLines);  // most of a page is blank paper
    return;
  }
  const __m128i nibbles = _mm_set1_epi8(0x0F);
  const __m128i pairs = _mm_set1_epi8(0x33);
  const __m128i singles = _mm_set1_epi8(0x55);
  for (int a = 0; a < 4; ++a) SwapBlocks<4>(line[a], line[a + 4], nibbles);
  for (int a : {0, 1, 4, 5}) SwapBlocks<2>(line[a], line[a + 2], pairs);
  for (int a : {0, 2, 4, 6}) SwapBlocks<1>(line[a], line[a + 1], singles);
  // Now byte lane i of vector k is dot column 8 (c + i) + k: interleave 8 x 16 into 16 x 8.
  const __m128i byLow[4] = {
      _mm_unpacklo_epi8(line[0], line[1]), _mm_unpacklo_epi8(line[2], line[3]),
      _mm_unpacklo_epi8(line[4], line[5]), _mm_unpacklo_epi8(line[6], line[7])};
  const __m128i byHigh[4] = {
      _mm_unpackhi_epi8(line[0], line[1]), _mm_unpackhi_epi8(line[2], line[3]),
      _mm_unpackhi_epi8(line[4], line[5]), _mm_unpackhi_epi8(line[6], line[7])};
  auto* store = reinterpret_cast<__m128i*>(out);
  for (const __m128i* bytes : {byLow, byHigh}) {
    const __m128i low01 = _mm_unpacklo_epi16(bytes[0], bytes[1]);
    const __m128i low23 = _mm_unpacklo_epi16(bytes[2], bytes[3]);
    const __m128i high01 = _mm_unpackhi_epi16(bytes[0], bytes[1]);
    const __m128i high23 = _mm_unpackhi_epi16(bytes[2], bytes[3]);
    _mm_storeu_si128(store++, _mm_unpacklo_epi32(low01, low23));
    _mm_storeu_si128(store++, _mm_unpackhi_epi32(low01, low23));
    _mm_storeu_si128(store++, _mm_unpacklo_epi32(high01, high23));
    _mm_storeu_si128(store++, _mm_unpackhi_epi32(high01, high23));
  }
}
#endif

}  // namespace

int LastBand(const PageBuffer& page) {
  // From the bottom: the first band that holds a dot is the last one to print.
  for (int band = kPageBands - 1; band > 0; --band) {
    if (!BandBlank(page.bytes.data() + kBandBytes * band)) return band;
  }
  return 0;
}

void BandColumns(const PageBuffer& page, int band, std::span<uint8_t, kBandColumns> columns) {
#if defined(__SSE2__)
  const uint8_t* top = page.Line(kBandLines * band);
  int c = 0;
  for (; c + kBlockBytes <= kPageWidthBytes; c += kBlockBytes) BlockColumns(top, c, columns.data());
  // The last byte columns: a block that ends at the line's end, again over some done already,
  // so that no read leaves the band.
  if (c < kPageWidthBytes) BlockColumns(top, kPageWidthBytes - kBlockBytes, columns.data());
#else
  BandColumnsPlain(page, band, columns);
#endif
}

}  // namespace vellomir
