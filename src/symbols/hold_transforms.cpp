#include "symbols/hold_transforms.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "dots/bit_plane.h"

namespace vellomir {
namespace {

// The byte with its 8 dots in the opposite order.
constexpr std::array<uint8_t, 256> kMirrored = [] {
  std::array<uint8_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    for (int dot = 0; dot < kDotsPerByte; ++dot) {
      if (b & DotMask(dot)) table[b] |= DotMask(kDotsPerByte - 1 - dot);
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
      if (b & DotMask(2 * pair)) table[b] |= DotMask(pair);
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

// Eight bytes of a row as one word, the first byte the most significant, so that the row's
// dots run from the word's top bit down and a shift of the word shifts the dots.
constexpr int kWordBytes = 8;
uint64_t FromBigEndian(uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(word);
  return word;
}
uint64_t LoadWord(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, kWordBytes);
  return FromBigEndian(word);
}
void StoreWord(uint8_t* bytes, uint64_t word) {
  word = FromBigEndian(word);
  std::memcpy(bytes, &word, kWordBytes);
}

// The 64 dots of a word in the opposite order.
constexpr uint64_t MirroredWord(uint64_t x) {
  x = ((x >> 1) & 0x5555555555555555ull) | ((x & 0x5555555555555555ull) << 1);
  x = ((x >> 2) & 0x3333333333333333ull) | ((x & 0x3333333333333333ull) << 2);
  x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Full) | ((x & 0x0F0F0F0F0F0F0F0Full) << 4);
  x = ((x >> 8) & 0x00FF00FF00FF00FFull) | ((x & 0x00FF00FF00FF00FFull) << 8);
  x = ((x >> 16) & 0x0000FFFF0000FFFFull) | ((x & 0x0000FFFF0000FFFFull) << 16);
  return (x >> 32) | (x << 32);
}

void CopyScratchIn(HoldBuffer& hold, int widthBytes, int heightLines) {
  std::memcpy(hold.Rows(), hold.scratch.data(), static_cast<size_t>(widthBytes) * heightLines);
  hold.SetSize(static_cast<uint8_t>(widthBytes), static_cast<uint8_t>(heightLines));
}

// Whether the last `count` byte columns of every row are blank.
bool EndsInBlankColumns(const HoldBuffer& hold, int count) {
  const int width = hold.Width();
  for (int y = 0; y < hold.Height(); ++y) {
    const uint8_t* row = hold.Rows() + width * y;
    if (std::any_of(row + width - count, row + width, [](uint8_t b) { return b != 0; })) {
      return false;
    }
  }
  return true;
}

}  // namespace

void Flip(HoldBuffer& hold) {
  if (hold.Empty()) return;
  const int width = hold.Width();
  // Each row is mirrored into the scratch area, eight bytes at a time where it can be.
  for (int y = 0; y < hold.Height(); ++y) {
    const uint8_t* row = hold.Rows() + width * y;
    uint8_t* out = hold.scratch.data() + width * y;
    int k = 0;
    for (; k + kWordBytes <= width; k += kWordBytes) {
      StoreWord(out + width - k - kWordBytes, MirroredWord(LoadWord(row + k)));
    }
    for (; k < width; ++k) out[width - 1 - k] = kMirrored[row[k]];
  }
  CopyScratchIn(hold, width, hold.Height());
}

void Invert(HoldBuffer& hold) {
  const int width = hold.Width();
  uint8_t* spare = hold.scratch.data();
  for (int top = 0, bottom = hold.Height() - 1; top < bottom; ++top, --bottom) {
    uint8_t* upper = hold.Rows() + width * top;
    uint8_t* lower = hold.Rows() + width * bottom;
    std::memcpy(spare, upper, width);
    std::memcpy(upper, lower, width);
    std::memcpy(lower, spare, width);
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
    // From the right end leftwards, so the byte before each piece still holds its old dots.
    int k = width;
    for (; k - kWordBytes >= 1; k -= kWordBytes) {
      const uint64_t carried = uint64_t{row[k - kWordBytes - 1]} << (64 - dots);
      StoreWord(row + k - kWordBytes, (LoadWord(row + k - kWordBytes) >> dots) | carried);
    }
    for (--k; k > 0; --k) {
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
    // From the left end rightwards, so the byte after each piece still holds its old dots.
    int k = 0;
    for (; k + kWordBytes < width; k += kWordBytes) {
      const uint64_t carried = row[k + kWordBytes] >> (8 - dots);
      StoreWord(row + k, (LoadWord(row + k) << dots) | carried);
    }
    for (; k < width - 1; ++k) {
      row[k] = static_cast<uint8_t>((row[k] << dots) | (row[k + 1] >> (8 - dots)));
    }
    row[width - 1] = static_cast<uint8_t>(row[width - 1] << dots);
  }
}

bool Rotate(HoldBuffer& hold, TurnRun& run) {
  if (hold.Empty()) return false;
  const int width = hold.Width();
  const int height = hold.Height();
  const int scale = std::max<int>(hold.scaleFactor, 1);
  const bool blankColumn = width > scale && EndsInBlankColumns(hold, scale);
  const int contentBytes = blankColumn ? width - scale : width;
  // The rounding dots of the last turn are blank dots just left of the blank column.
  const int roundingDots =
      blankColumn && run.roundingDots < kDotsPerByte * contentBytes ? run.roundingDots : 0;
  const int newHeight = kDotsPerByte * contentBytes - roundingDots;
  const int blockDots = kDotsPerByte * scale;
  const int turnedBytes = scale * ((height + blockDots - 1) / blockDots);
  const int newWidth = turnedBytes + scale;
  if (!FitsHoldBuffer(newWidth, newHeight)) return false;
  // New byte k of new rows 8b..8b + 7 holds old byte column b of old rows H - 1 - 8k down to
  // H - 8 - 8k, read bottom up: one 8 x 8 block mirrored about its diagonal.
  for (int k = 0; k < turnedBytes; ++k) {
    for (int b = 0; kDotsPerByte * b < newHeight; ++b) {
      uint64_t block = 0;
      for (int j = 0; j < kDotsPerByte; ++j) {
        const int oldLine = height - 1 - kDotsPerByte * k - j;
        const uint64_t byte = oldLine >= 0 ? hold.Rows()[width * oldLine + b] : 0;
        block |= byte << (56 - 8 * j);
      }
      block = Transposed(block);
      for (int i = 0; i < kDotsPerByte && kDotsPerByte * b + i < newHeight; ++i) {
        hold.scratch[newWidth * (kDotsPerByte * b + i) + k] =
            static_cast<uint8_t>(block >> (56 - 8 * i));
      }
    }
  }
  for (int y = 0; y < newHeight; ++y) {
    std::fill_n(hold.scratch.data() + newWidth * y + turnedBytes, scale, uint8_t{0});
  }
  CopyScratchIn(hold, newWidth, newHeight);
  hold.dotShift = 0;
  run.roundingDots = kDotsPerByte * turnedBytes - height;
  return true;
}

}  // namespace vellomir
