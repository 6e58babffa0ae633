// The bitmap as the owner of a bit plane, and placing one bitmap at the top left of another.
#include "dots/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vellomir {
namespace {

TEST(Bitmap, ItsPlaneIsItsBytes) {
  Bitmap bitmap(12, 3);
  EXPECT_EQ(bitmap.pitchBytes, 2);
  EXPECT_EQ(bitmap.bits.size(), 6u);
  const BitPlane plane = bitmap.Plane();
  EXPECT_EQ(plane.Bytes(), bitmap.bits.data());
  EXPECT_EQ(plane.WidthDots(), 12);
  EXPECT_EQ(plane.HeightLines(), 3);
  EXPECT_EQ(plane.PitchBytes(), 2);
  bitmap.SetInk(10, 1);
  EXPECT_EQ(bitmap.bits, (std::vector<uint8_t>{0, 0, 0, 0x20, 0, 0}));
  EXPECT_TRUE(plane.IsLit(10, 1));
  plane.SetDot(0, 2);
  EXPECT_TRUE(bitmap.Ink(0, 2));
  EXPECT_EQ(bitmap.Row(2), bitmap.bits.data() + 4);
  EXPECT_EQ(Bitmap().Plane().WidthBytes(), 0);
}

// Every size around a source of 13 x 3 dots whose every bit is set, padding bits included:
// the placed bitmap has ink exactly where both are, and never in its own padding.
TEST(Bitmap, PlacedTopLeftKeepsTheCommonCornerOnly) {
  Bitmap from(13, 3);
  std::fill(from.bits.begin(), from.bits.end(), uint8_t{0xFF});
  struct Case {
    int width;
    int height;
  };
  const Case cases[] = {{13, 3}, {16, 4}, {24, 2}, {9, 3}, {8, 1}, {5, 5}, {1, 1}, {0, 2}, {3, 0}};
  for (const Case& c : cases) {
    const Bitmap placed = PlacedTopLeft(from, c.width, c.height);
    ASSERT_EQ(placed.widthDots, c.width);
    ASSERT_EQ(placed.heightLines, c.height);
    Bitmap expected(c.width, c.height);
    for (int y = 0; y < c.height && y < 3; ++y) {
      for (int x = 0; x < c.width && x < 13; ++x) expected.SetInk(x, y);
    }
    EXPECT_EQ(placed.bits, expected.bits) << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace vellomir
