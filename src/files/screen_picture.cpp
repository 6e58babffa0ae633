#include "files/screen_picture.h"

#include <array>
#include <cstddef>
#include <cstring>

#include "dots/bit_plane.h"

namespace vellomir {

namespace {

// The eight pixels of each video byte, so that a byte costs one lookup and one 32-byte copy.
using EightPixels = std::array<uint32_t, 8>;

constexpr std::array<EightPixels, 256> MakePixelTable() {
  std::array<EightPixels, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    for (int dot = 0; dot < 8; ++dot) {
      table[byte][dot] = (byte & DotMask(dot)) ? kLitPixel : kDarkPixel;
    }
  }
  return table;
}

constexpr std::array<EightPixels, 256> kPixelTable = MakePixelTable();

}  // namespace

void ConvertScreenToPixels(const uint8_t* videoMemory, uint32_t* pixels, int pitchPixels) {
  for (int y = 0; y < kScreenHeightLines; ++y) {
    const uint8_t* line = ScreenLine(videoMemory, y);
    uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    for (int column = 0; column < kScreenWidthBytes; ++column) {
      std::memcpy(row + column * 8, kPixelTable[line[column]].data(), sizeof(EightPixels));
    }
  }
}

}  // namespace vellomir
