// The two writers over EncodePng's layout: a Picture's rows, and rows of palette indices.
#include <algorithm>

#include "files/png_files.h"

namespace vellomir {

// The rows are pointers into the picture's own bits, so no dots are copied. The layout's defaults
// do the rest: InkBits, run-length matching, no palette.
bool EncodePng(const Picture& picture, std::vector<uint8_t>& file) {
  const Bitmap& bitmap = picture.bitmap;
  PngLayout layout;
  layout.widthDots = bitmap.widthDots;
  layout.heightLines = bitmap.heightLines;
  layout.title = picture.title;
  layout.author = picture.author;
  std::vector<const uint8_t*> rows;
  rows.reserve(size_t(std::max(bitmap.heightLines, 0)));
  for (int y = 0; y < bitmap.heightLines; ++y) {
    rows.push_back(bitmap.bits.data() + size_t(bitmap.pitchBytes) * size_t(y));
  }
  // EncodePng clears `file` first, but clearing keeps the capacity. 960 x 1088 dots are 130560
  // bytes, so 32640 are set aside.
  file.reserve(bitmap.bits.size() / 4);
  return EncodePng(layout, rows, file);
}

bool EncodePalettePng(int widthDots, int heightLines, const std::vector<uint8_t>& indices,
                      const std::vector<PaletteColour>& palette, std::vector<uint8_t>& file) {
  PngLayout layout;
  layout.widthDots = widthDots;
  layout.heightLines = heightLines;
  layout.dots = PngDots::PaletteBytes;
  layout.palette = palette;
  std::vector<const uint8_t*> rows;
  // Too few indices leave `rows` empty, and EncodePng then returns false because it wants
  // heightLines rows: 4 x 3 dots need 12 indices, and 11 are refused.
  if (widthDots > 0 && heightLines > 0 &&
      indices.size() >= size_t(widthDots) * size_t(heightLines)) {
    for (int y = 0; y < heightLines; ++y) rows.push_back(indices.data() + size_t(widthDots) * size_t(y));
  }
  return EncodePng(layout, rows, file);
}

}  // namespace vellomir
