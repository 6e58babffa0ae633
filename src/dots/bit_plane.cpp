/*
 * Combines rows of packed dots, in whole bytes, for images that may lie partly outside their
 * destination. CombineAt clips the source to the destination and hands each remaining row to
 * CombineBytes, which chooses the operation once per run of bytes instead of once per byte.
 */
#include "dots/bit_plane.h"

#include <cstring>

#include "dots/clip_span.h"

namespace vellomir {

namespace {

// Combines eight bytes at a time through a 64-bit word, then the rest one by one. The bytes
// may lie anywhere, so the words are moved with memcpy, which compiles to plain loads.
template <class Op>
void CombineWith(uint8_t* destination, const uint8_t* source, int countBytes, Op op) {
  int i = 0;
  // For 19 bytes this takes two words and leaves 3 bytes to the loop below. The operations work
  // bit by bit, so the machine's byte order does not matter.
  for (; i + 8 <= countBytes; i += 8) {
    uint64_t under = 0;
    uint64_t over = 0;
    std::memcpy(&under, destination + i, 8);
    std::memcpy(&over, source + i, 8);
    under = op(under, over);
    std::memcpy(destination + i, &under, 8);
  }
  for (; i < countBytes; ++i) destination[i] = static_cast<uint8_t>(op(destination[i], source[i]));
}

}  // namespace

void CombineBytes(uint8_t* destination, const uint8_t* source, int countBytes, Combine mode) {
  switch (mode) {
    case Combine::Or:
      CombineWith(destination, source, countBytes,
                  [](auto under, auto over) { return under | over; });
      return;
    case Combine::Xor:
      CombineWith(destination, source, countBytes,
                  [](auto under, auto over) { return under ^ over; });
      return;
    case Combine::Clear:
      CombineWith(destination, source, countBytes,
                  [](auto under, auto over) { return under & ~over; });
      return;
    case Combine::Copy:
      // The test keeps a negative count from becoming a huge size_t.
      if (countBytes > 0) std::memmove(destination, source, static_cast<size_t>(countBytes));
      return;
  }
}

void CombineAt(const BitPlane& destination, int leftByte, int topLine, const ConstBitPlane& source,
               Combine mode) {
  const ClippedSpan rows = ClipSpan(topLine, source.HeightLines(), destination.HeightLines());
  // Clipping is by bytes: a source 12 dots wide takes part with 2 whole bytes, spare bits
  // included.
  const ClippedSpan bytes = ClipSpan(leftByte, source.WidthBytes(), destination.WidthBytes());
  if (rows.count == 0 || bytes.count == 0) return;
  for (int k = rows.skip; k < rows.skip + rows.count; ++k) {
    // A source at topLine -4 skips 4 rows, so its row 4 lands on row 0.
    CombineBytes(destination.Row(topLine + k) + (leftByte + bytes.skip), source.Row(k) + bytes.skip,
                 bytes.count, mode);
  }
}

}  // namespace vellomir
