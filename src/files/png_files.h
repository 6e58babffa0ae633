// PNG files in memory through libpng, the one place that reads and writes them. Any PNG is
// read as 8-bit grey (colours by their luminance, transparency over white paper) with its
// "Title" and "Author" texts, or as RGBA. One writer makes 1-bit pictures (ink black, or lit
// dots white for the screen) and small palette pictures (the template sheets).
#pragma once

#include <array>
#include <cstdint>
#include <span>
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

struct RgbaImage {
  int widthDots = 0;
  int heightLines = 0;
  std::vector<uint8_t> rgba;  // rows of widthDots pixels, 4 bytes each: red, green, blue, alpha
};

// False with `error` set for what is no PNG, a damaged one, or one of more than
// kLargestPictureDots.
bool DecodePng(std::span<const uint8_t> file, GreyImage& image, std::string& error);
bool DecodeRgbaPng(std::span<const uint8_t> file, RgbaImage& image, std::string& error);

// What the bytes of the rows handed to the writer mean.
enum class PngDots : uint8_t {
  InkBits,       // 1 bit a dot, bit 7 leftmost; a 1 is ink, shown black
  LightBits,     // 1 bit a dot, bit 7 leftmost; a 1 is a lit dot, shown white
  PaletteBytes,  // 1 byte a dot: an index into the palette
};

using PaletteColour = std::array<uint8_t, 3>;  // red, green, blue

struct PngLayout {
  int widthDots = 0;
  int heightLines = 0;
  PngDots dots = PngDots::InkBits;
  std::vector<PaletteColour> palette;  // for PaletteBytes
  std::string title;                   // tEXt "Title" and "Author", when not empty
  std::string author;
  uint32_t pixelsPerMetre = 0;  // the pHYs chunk, when not 0
  // zlib's run-length matching: nearly as small for bilevel rows, in a sixth of the time.
  // Screenshots keep zlib's default matching, and so their bytes.
  bool runLengthMatching = true;
  // Without run-length matching: zlib's fastest level rather than its default, for printed
  // sheets (a fifth of the time, a quarter larger).
  bool fastestLevel = false;
};

// The writer: `rows` holds heightLines rows, each of widthDots dots. False only when libpng
// fails; `file` is then incomplete.
bool EncodePng(const PngLayout& layout, std::span<const uint8_t* const> rows,
               std::vector<uint8_t>& file);

// A picture, ink black, with its title and author.
bool EncodePng(const Picture& picture, std::vector<uint8_t>& file);

// An 8-bit palette picture: one palette index a dot, rows of widthDots.
bool EncodePalettePng(int widthDots, int heightLines, const std::vector<uint8_t>& indices,
                      const std::vector<PaletteColour>& palette, std::vector<uint8_t>& file);

}  // namespace vellomir
