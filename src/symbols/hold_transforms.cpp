#include "symbols/hold_transforms.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vellomir {
namespace {

// The byte with its 8 dots in the opposite order.
constexpr std::array<uint8_t, 256> kMirrored = [] {
  std::array<uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    for (int bit = 0; bit < 8; ++bit) {
      if (b & (1 << bit)) table[b] |= static_cast<uint8_t>(0x80 >> bit);
    }
  }
  return table;
}();

// The byte with every dot doubled: the left dot pair in the high byte.
constexpr std::array<uint16_t, 256> kDoubled = [] {
  std::array<uint16_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    for (int bit = 0; bit < 8; ++bit) {
      if (b & (1 << bit)) table[b] |= static_cast<uint16_t>(3u << (2 * bit));
    }
  }
  return table;
}();

// The left dot of each of the byte's four dot pairs, packed into the high nibble.
constexpr std::array<uint8_t, 256> kHalved = [] {
  std::array<uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    for (int pair = 0; pair < 4; ++pair) {
      if (b & (0x80 >> (2 * pair))) table[b] |= static_cast<uint8_t>(0x80 >> pair);
    }
  }
  return table;
}();

// An 8 x 8 block of dots, row r in byte 7 - r of the word and dot c of a row in bit 7 - c,
// mirrored about its diagonal: dot (c, r) moves to (r, c).
constexpr uint64_t Transposed(uint64_t x) {
  uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
  x ^= t ^ (t << 28);
  return x;
}

void CopyScratchIn(HoldBuffer& hold, int widthBytes, int heightLines) {
  std::memcpy(hold.Rows(), hold.scratch.data(), static_cast<size_t>(widthBytes) * heightLines);
  hold.SetSize(static_cast<uint8_t>(widthBytes), static_cast<uint8_t>(heightLines));
}

}  // namespace

void Flip(HoldBuffer& hold) {
  const int width = hold.Width();
  for (int y = 0; y < hold.Height(); ++y) {
    uint8_t* row = hold.Rows() + width * y;
    std::reverse(row, row + width);
    for (int k = 0; k < width; ++k) row[k] = kMirrored[row[k]];
  }
}

void Invert(HoldBuffer& hold) {
  const int width = hold.Width();
  for (int top = 0, bottom = hold.Height() - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(hold.Rows() + width * top, hold.Rows() + width * (top + 1),
                     hold.Rows() + width * bottom);
  }
}

bool ScaleUp(HoldBuffer& hold) {
  const int width = hold.Width();
  const int height = hold.Height();
  if (hold.Empty() || !FitsHoldBuffer(2 * width, 2 * height)) return false;
  const int newWidth = 2 * width;
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = hold.Rows() + width * y;
    uint8_t* upper = hold.scratch.data() + newWidth * 2 * y;
    for (int k = 0; k < width; ++k) {
      upper[2 * k] = static_cast<uint8_t>(kDoubled[row[k]] >> 8);
      upper[2 * k + 1] = static_cast<uint8_t>(kDoubled[row[k]]);
    }
    std::memcpy(upper + newWidth, upper, newWidth);
  }
  CopyScratchIn(hold, newWidth, 2 * height);
  return true;
}

void ScaleDown(HoldBuffer& hold) {
  if (hold.Empty()) return;
  const int width = hold.Width();
  const int newWidth = width / 2;
  const int newHeight = hold.Height() / 2;
  // Each new byte comes from bytes at or after its own place, so the work runs forward in
  // place.
  for (int y = 0; y < newHeight; ++y) {
    const uint8_t* row = hold.Rows() + width * 2 * y;
    uint8_t* out = hold.Rows() + newWidth * y;
    for (int k = 0; k < newWidth; ++k) {
      out[k] = static_cast<uint8_t>(kHalved[row[2 * k]] | (kHalved[row[2 * k + 1]] >> 4));
    }
  }
  hold.SetSize(static_cast<uint8_t>(newWidth), static_cast<uint8_t>(newHeight));
}

void ShiftRight(HoldBuffer& hold, int dots) {
  const int width = hold.Width();
  if (width == 0 || dots < 1 || dots > 7) return;
  for (int y = 0; y < hold.Height(); ++y) {
    uint8_t* row = hold.Rows() + width * y;
    for (int k = width - 1; k > 0; --k) {
      row[k] = static_cast<uint8_t>((row[k] >> dots) | (row[k - 1] << (8 - dots)));
    }
    row[0] = static_cast<uint8_t>(row[0] >> dots);
  }
}

void ShiftLeft(HoldBuffer& hold, int dots) {
  const int width = hold.Width();
  if (width == 0 || dots < 1 || dots > 7) return;
  for (int y = 0; y < hold.Height(); ++y) {
    uint8_t* row = hold.Rows() + width * y;
    for (int k = 0; k < width - 1; ++k) {
      row[k] = static_cast<uint8_t>((row[k] << dots) | (row[k + 1] >> (8 - dots)));
    }
    row[width - 1] = static_cast<uint8_t>(row[width - 1] << dots);
  }
}

bool Rotate(HoldBuffer& hold) {
  if (hold.Empty()) return false;
  const int width = hold.Width();
  const int height = hold.Height();
  const int scale = std::max<int>(hold.scaleFactor, 1);
  const int blockDots = 8 * scale;
  const int newWidth = scale * ((height + blockDots - 1) / blockDots);
  const int newHeight = 8 * width;
  if (!FitsHoldBuffer(newWidth, newHeight)) return false;
  // New byte k of new rows 8b..8b + 7 holds old byte column b of old rows H - 1 - 8k down to
  // H - 8 - 8k, read bottom up: one 8 x 8 block mirrored about its diagonal.
  for (int k = 0; k < newWidth; ++k) {
    for (int b = 0; b < width; ++b) {
      uint64_t block = 0;
      for (int j = 0; j < 8; ++j) {
        const int oldLine = height - 1 - 8 * k - j;
        const uint64_t byte = oldLine >= 0 ? hold.Rows()[width * oldLine + b] : 0;
        block |= byte << (56 - 8 * j);
      }
      block = Transposed(block);
      for (int i = 0; i < 8; ++i) {
        hold.scratch[newWidth * (8 * b + i) + k] = static_cast<uint8_t>(block >> (56 - 8 * i));
      }
    }
  }
  CopyScratchIn(hold, newWidth, newHeight);
  hold.dotShift = 0;
  return true;
}

}  // namespace vellomir
