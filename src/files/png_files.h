// PNG files in memory through libpng: any PNG read as 8-bit grey (colours by their luminance,
// transparency over white paper) with its "Title" and "Author" texts; 1-bit pictures written
// with ink black, and small palette pictures for the template sheets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dots/picture.h"

namespace vellomir {

struct GreyImage {
  int widthDots = 0;
  int heightLines = 0;
  std::vector<uint8_t> grey;  // rows of widthDots levels, 0 black .. 255 white
  std::string title;
  std::string author;
};

// False with `error` set for what is no PNG, a damaged one, or one of more than
// kLargestPictureDots.
bool DecodePng(const std::vector<uint8_t>& file, GreyImage& image, std::string& error);

// A 1-bit grey PNG of the picture, ink black, with its title and author as tEXt (when not
// empty).
bool EncodePng(const Picture& picture, std::vector<uint8_t>& file);

using PaletteColour = std::array<uint8_t, 3>;  // red, green, blue
// An 8-bit palette PNG: one palette index a dot, rows of widthDots.
bool EncodePalettePng(int widthDots, int heightLines, const std::vector<uint8_t>& indices,
                      const std::vector<PaletteColour>& palette, std::vector<uint8_t>& file);

}  // namespace vellomir
