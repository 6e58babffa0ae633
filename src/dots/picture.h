// The picture every conversion passes through: a 1-bit bitmap with the title and author a page
// file or a PNG carries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dots/bit_plane.h"

namespace vellomir {

// A bit plane that owns its bytes: rows of whole bytes with no slack, blank when made.
struct Bitmap {
  int widthDots = 0;
  int heightLines = 0;
  int pitchBytes = 0;  // BytesForDots(widthDots): 12 dots take 2 bytes
  std::vector<uint8_t> bits;

  Bitmap() = default;
  Bitmap(int width, int height)
      : widthDots(width),
        heightLines(height),
        pitchBytes(BytesForDots(width)),
        bits(size_t(pitchBytes) * size_t(height), 0) {}

  // Blank and of the given size, in the bytes it has where they suffice: a worker converting
  // many pictures keeps one.
  void Reset(int width, int height) {
    widthDots = width;
    heightLines = height;
    pitchBytes = BytesForDots(width);
    bits.assign(size_t(pitchBytes) * size_t(height), 0);
  }

  BitPlane Plane() { return BitPlane(bits.data(), widthDots, heightLines, pitchBytes); }
  ConstBitPlane Plane() const {
    return ConstBitPlane(bits.data(), widthDots, heightLines, pitchBytes);
  }
  uint8_t* Row(int y) { return Plane().Row(y); }
  const uint8_t* Row(int y) const { return Plane().Row(y); }
  bool Ink(int x, int y) const { return Plane().IsLit(x, y); }
  void SetInk(int x, int y) { Plane().SetDot(x, y); }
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
