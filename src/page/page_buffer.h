// The current page of the design: 1,088 lines of 120 bytes (960 dots), line after line.
// Dot (x, y) is bit 7 - (x mod 8) of byte 120 y + x / 8, as in every bit plane; a set bit is
// ink.
#pragma once

#include <array>
#include <cstdint>

#include "dots/bit_plane.h"

namespace vellomir {

constexpr int kPageWidthBytes = 120;
constexpr int kPageWidthDots = 960;
constexpr int kPageHeightLines = 1088;
constexpr int kPageBytes = kPageWidthBytes * kPageHeightLines;  // 130,560

struct PageBuffer {
  std::array<uint8_t, kPageBytes> bytes{};

  uint8_t* Line(int y) { return bytes.data() + kPageWidthBytes * y; }
  const uint8_t* Line(int y) const { return bytes.data() + kPageWidthBytes * y; }
  BitPlane Plane() {
    return BitPlane(bytes.data(), kPageWidthDots, kPageHeightLines, kPageWidthBytes);
  }
  ConstBitPlane Plane() const {
    return ConstBitPlane(bytes.data(), kPageWidthDots, kPageHeightLines, kPageWidthBytes);
  }
  void Clear() { bytes.fill(0); }
};

}  // namespace vellomir
