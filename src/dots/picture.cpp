#include "dots/picture.h"

#include <algorithm>
#include <cstring>

namespace vellomir {

Bitmap PlacedTopLeft(const Bitmap& from, int widthDots, int heightLines) {
  Bitmap placed(widthDots, heightLines);
  const int width = std::min(widthDots, from.widthDots);
  const int wholeBytes = width / 8;
  const int spareDots = width % 8;
  for (int y = 0; y < std::min(heightLines, from.heightLines); ++y) {
    std::memcpy(placed.Row(y), from.Row(y), size_t(wholeBytes));
    // The last byte only in part: the dots past the cut stay blank.
    if (spareDots != 0)
      placed.Row(y)[wholeBytes] = from.Row(y)[wholeBytes] & uint8_t(0xFF00 >> spareDots);
  }
  return placed;
}

}  // namespace vellomir
