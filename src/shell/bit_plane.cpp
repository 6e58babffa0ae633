#include "shell/bit_plane.h"

#include "shell/clip_span.h"

namespace vellomir {

void CombineBytes(uint8_t* destination, const uint8_t* source, int countBytes, Combine mode) {
  // One loop per mode keeps the mode test out of the inner loop, which the compiler then
  // turns into wide loads and stores.
  switch (mode) {
    case Combine::Or:
      for (int i = 0; i < countBytes; ++i) destination[i] |= source[i];
      return;
    case Combine::Xor:
      for (int i = 0; i < countBytes; ++i) destination[i] ^= source[i];
      return;
    case Combine::Copy:
      for (int i = 0; i < countBytes; ++i) destination[i] = source[i];
      return;
  }
}

void CombineAt(const BitPlane& destination, int leftByte, int topLine, const ConstBitPlane& source,
               Combine mode) {
  const ClippedSpan rows = ClipSpan(topLine, source.HeightLines(), destination.HeightLines());
  const ClippedSpan bytes = ClipSpan(leftByte, source.WidthBytes(), destination.WidthBytes());
  if (rows.count == 0 || bytes.count == 0) return;
  for (int k = rows.skip; k < rows.skip + rows.count; ++k) {
    CombineBytes(destination.Row(topLine + k) + (leftByte + bytes.skip), source.Row(k) + bytes.skip,
                 bytes.count, mode);
  }
}

}  // namespace vellomir
