// The one clipboard: a byte-aligned image (a sprite: width byte, height byte, rows) in a fixed
// storage that takes the whole view window with its blank column, and the scratch area its
// transforms work through.
#pragma once

#include <array>
#include <cstdint>

#include "shell/screen_layout.h"

namespace vellomir {

// The largest image a cut can take: the whole view, 62 bytes and the blank column by 128 lines,
// behind the 2-byte header: 2 + 63 x 128 = 8,066 bytes.
constexpr int kHoldStorageBytes = 2 + (kViewWidthBytes + 1) * kViewHeightLines;
constexpr int kHoldMaxRowBytes = kHoldStorageBytes - 2;
constexpr int kHoldMaxWidthBytes = 255;  // the width and the height are single bytes
constexpr int kHoldMaxHeightLines = 255;
constexpr uint8_t kMaxDotShift = 7;
constexpr uint8_t kMaxScaleFactor = 8;

struct HoldBuffer {
  std::array<uint8_t, kHoldStorageBytes> storage{};  // [0] width, [1] height, then the rows
  uint8_t dotShift = 0;     // 0..7: how far fine moves have shifted the content right
  uint8_t scaleFactor = 1;  // 1, 2, 4 or 8 during a placement; 1 otherwise
  // Work area of the transforms that build a new image beside the old one.
  std::array<uint8_t, kHoldStorageBytes> scratch{};

  uint8_t Width() const { return storage[0]; }
  uint8_t Height() const { return storage[1]; }
  uint8_t* Rows() { return storage.data() + 2; }
  const uint8_t* Rows() const { return storage.data() + 2; }
  bool Empty() const { return Width() == 0 || Height() == 0; }
  // The caller keeps widthBytes x heightLines within kHoldMaxRowBytes.
  void SetSize(uint8_t widthBytes, uint8_t heightLines) {
    storage[0] = widthBytes;
    storage[1] = heightLines;
  }
};

// Whether a widthBytes x heightLines image fits the storage and its header.
constexpr bool FitsHoldBuffer(int widthBytes, int heightLines) {
  return widthBytes >= 0 && heightLines >= 0 && widthBytes <= kHoldMaxWidthBytes &&
         heightLines <= kHoldMaxHeightLines && widthBytes * heightLines <= kHoldMaxRowBytes;
}

}  // namespace vellomir
