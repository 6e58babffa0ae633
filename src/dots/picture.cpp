#include "dots/picture.h"

#include <algorithm>

namespace vellomir {

Bitmap PlacedTopLeft(const Bitmap& from, int widthDots, int heightLines) {
  Bitmap placed(widthDots, heightLines);
  CombineAt(placed.Plane(), 0, 0, from.Plane(), Combine::Copy);
  // The last byte only in part: the dots past the cut stay blank.
  const int width = std::min(widthDots, from.widthDots);
  if (const int spareDots = width % kDotsPerByte; spareDots != 0) {
    for (int y = 0; y < std::min(heightLines, from.heightLines); ++y)
      placed.Row(y)[ByteColumnOf(width)] &= LeadingDots(spareDots);
  }
  return placed;
}

}  // namespace vellomir
