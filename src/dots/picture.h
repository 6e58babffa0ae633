// The picture every conversion passes through: a 1-bit bitmap (a set bit is ink, bit 7 the
// leftmost dot, rows of whole bytes) with the title and author a page file or a PNG carries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellomir {

struct Bitmap {
  int widthDots = 0;
  int heightLines = 0;
  int pitchBytes = 0;  // (widthDots + 7) / 8: 12 dots take 2 bytes
  std::vector<uint8_t> bits;

  Bitmap() = default;
  Bitmap(int width, int height)
      : widthDots(width),
        heightLines(height),
        pitchBytes((width + 7) / 8),
        bits(size_t(pitchBytes) * size_t(height), 0) {}

  uint8_t* Row(int y) { return bits.data() + size_t(pitchBytes) * size_t(y); }
  const uint8_t* Row(int y) const { return bits.data() + size_t(pitchBytes) * size_t(y); }
  bool Ink(int x, int y) const { return Row(y)[x / 8] & (0x80 >> (x % 8)); }
  void SetInk(int x, int y) { Row(y)[x / 8] |= uint8_t(0x80 >> (x % 8)); }
};

struct Picture {
  Bitmap bitmap;
  std::string title;  // without the blanks that pad it in a page file
  std::string author;
};

// The top-left widthDots x heightLines of `from` into a blank bitmap of that size: a smaller
// picture leaves the rest blank, a larger one is cut.
Bitmap PlacedTopLeft(const Bitmap& from, int widthDots, int heightLines);

// Pictures bigger than this many dots are refused before anything is allocated for them.
constexpr int64_t kLargestPictureDots = 64 * 1024 * 1024;

}  // namespace vellomir
