// The shared bit order, byte combining and bit planes.
#include "dots/bit_plane.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vellomir {
namespace {

// A dot's byte column is x / 8 and its mask is 0x80 shifted right by x % 8. Dot 10 falls in column
// 1 with mask 0x20, and dot 639, the last of an 80 byte row, in column 79 with mask 0x01.
TEST(BitPlane_BitOrder, Bit7IsTheLeftmostDot) {
  struct Case {
    int x;
    int byteColumn;
    uint8_t mask;
  };
  const Case cases[] = {{0, 0, 0x80}, {7, 0, 0x01}, {8, 1, 0x80}, {10, 1, 0x20}, {639, 79, 0x01}};
  for (const Case& c : cases) {
    EXPECT_EQ(ByteColumnOf(c.x), c.byteColumn) << "x " << c.x;
    EXPECT_EQ(DotMask(c.x), c.mask) << "x " << c.x;
  }
  // The byte count rounds up: 12 dots need 2 bytes, 16 fill 2 exactly and the 17th starts a third.
  EXPECT_EQ(BytesForDots(12), 2);
  EXPECT_EQ(BytesForDots(16), 2);
  EXPECT_EQ(BytesForDots(17), 3);
  // The index is the count of dots lit from the left, so 3 gives 0xE0. Both ends count as valid
  // input: 0 gives an empty mask and 8 a full byte.
  const uint8_t leading[] = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF};
  for (int count = 0; count <= 8; ++count) EXPECT_EQ(LeadingDots(count), leading[count]) << count;
}

TEST(BitPlane_Dots, SetClearAndInvertTouchOnlyTheirBit) {
  std::array<uint8_t, 9> bytes{};  // 12 x 3 dots, 3 bytes a row (one byte of slack)
  // The plane is a view of the array, given as width, height and pitch. Its dots can be written
  // although the plane itself is const, and each write shows in bytes at once.
  const BitPlane plane(bytes.data(), 12, 3, 3);
  plane.SetDot(10, 1);
  EXPECT_EQ(bytes[4], 0x20);
  EXPECT_TRUE(plane.IsLit(10, 1));
  EXPECT_FALSE(plane.IsLit(11, 1));
  plane.InvertDot(0, 2);
  EXPECT_EQ(bytes[6], 0x80);
  plane.InvertDot(0, 2);
  plane.ClearDot(10, 1);
  // The whole array is compared, so a stray bit in any other byte, slack included, would show as
  // well.
  EXPECT_EQ(bytes, (std::array<uint8_t, 9>{}));
  // A dot combined by mode is its mask combined with its byte.
  struct Case {
    Combine mode;
    uint8_t expected;
  };
  // The bit 0x20 is already lit in 0x3C, so Or leaves 0x3C while Xor and Clear both give 0x1C.
  for (const Case& c : {Case{Combine::Or, 0x3C | 0x20}, Case{Combine::Xor, 0x3C ^ 0x20},
                        Case{Combine::Clear, 0x3C & ~0x20}}) {
    bytes[4] = 0x3C;
    plane.CombineDot(10, 1, c.mode);
    EXPECT_EQ(bytes[4], c.expected);
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[5], 0);
  }
  bytes[4] = 0;

  const ConstBitPlane reader = plane;  // a writable plane reads as a const one
  // The width in bytes comes from the 12 dots, not from the pitch, which counts the slack byte
  // too.
  EXPECT_EQ(reader.WidthBytes(), 2);
  EXPECT_EQ(reader.PitchBytes(), 3);
  EXPECT_TRUE(reader.Contains(11, 2));
  // Dot 12 has a bit in the row's second byte, but that is padding past the width and so outside
  // the plane.
  EXPECT_FALSE(reader.Contains(12, 0));
  EXPECT_FALSE(reader.Contains(0, -1));
}

TEST(BitPlane_CombineBytes, CopiesOrsXorsAndClears) {
  struct Case {
    Combine mode;
    uint8_t expected;
  };
  // Worked on 0x3C with source 0x0F: Clear puts out the bits the source has lit, leaving 0x30, and
  // Xor flips them, giving 0x33.
  const Case cases[] = {
      {Combine::Copy, 0x0F}, {Combine::Or, 0x3F}, {Combine::Xor, 0x33}, {Combine::Clear, 0x30}};
  for (const Case& c : cases) {
    std::array<uint8_t, 3> destination{0x3C, 0x3C, 0x3C};
    const std::array<uint8_t, 3> source{0x0F, 0x0F, 0x0F};
    CombineBytes(destination.data(), source.data(), 2, c.mode);
    EXPECT_EQ(destination[0], c.expected);
    EXPECT_EQ(destination[1], c.expected);
    EXPECT_EQ(destination[2], 0x3C) << "past the count";
    EXPECT_EQ(CombineByte(0x3C, 0x0F, c.mode), c.expected);
  }
}

// Runs of every length around the word size, against the single-byte combine.
TEST(BitPlane_CombineBytes, EveryRunLengthMatchesByteByByte) {
  for (Combine mode : {Combine::Copy, Combine::Or, Combine::Xor, Combine::Clear}) {
    for (int count = 0; count <= 20; ++count) {
      // One byte longer than the longest run, so even a count of 20 has a byte after it that must
      // stay as it was.
      std::array<uint8_t, 21> destination{};
      std::array<uint8_t, 21> source{};
      for (int i = 0; i < 21; ++i) {
        // The odd steps 13 and 29 make the bytes differ from one another within each array, so a
        // byte taken from the wrong place is noticed.
        destination[i] = static_cast<uint8_t>(0x5A + i * 13);
        source[i] = static_cast<uint8_t>(0xC3 ^ (i * 29));
      }
      std::array<uint8_t, 21> expected = destination;
      for (int i = 0; i < count; ++i) expected[i] = CombineByte(expected[i], source[i], mode);
      CombineBytes(destination.data(), source.data(), count, mode);
      EXPECT_EQ(destination, expected) << "count " << count;
    }
  }
}

// CombineAt against a byte-by-byte placement with the bounds checked at each byte.
TEST(BitPlane_CombineAt, LeavesOutWhatFallsOutsideTheDestination) {
  constexpr int kWidthBytes = 5;
  constexpr int kHeight = 4;
  constexpr int kPitch = 6;  // one byte of slack that must never change
  std::array<uint8_t, 3 * 2> sourceBytes{0x81, 0x42, 0x24, 0x18, 0xFF, 0x01};
  const ConstBitPlane source(sourceBytes.data(), 24, 2, 3);
  struct Case {
    int left;
    int top;
  };
  // left counts byte columns and top counts lines. At 3, 3 only the source bytes 0x81 and 0x42
  // land, in columns 3 and 4 of the last line; at -2, -1 only the last source byte lands, at the
  // top left.
  const Case cases[] = {{1, 1},  {-1, 0},        {-2, -1},       {3, 3},
                        {4, -1}, {-3, 0},        {5, 0},         {0, 4},
                        {0, -2}, {INT32_MIN, 0}, {0, INT32_MAX}, {INT32_MAX, INT32_MIN}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes(kPitch * kHeight, 0x10);
    std::vector<uint8_t> expected = bytes;
    for (int k = 0; k < 2; ++k) {
      for (int i = 0; i < 3; ++i) {
        // Widened to 64 bits before adding, since INT32_MAX + 1 would overflow an int.
        const int64_t line = int64_t{c.top} + k;
        const int64_t column = int64_t{c.left} + i;
        if (line < 0 || line >= kHeight || column < 0 || column >= kWidthBytes) continue;
        expected[line * kPitch + column] ^= sourceBytes[k * 3 + i];
      }
    }
    CombineAt(BitPlane(bytes.data(), kWidthBytes * 8, kHeight, kPitch), c.left, c.top, source,
              Combine::Xor);
    EXPECT_EQ(bytes, expected) << "at " << c.left << ", " << c.top;
  }
}

}  // namespace
}  // namespace vellomir
