// The icon kept in the binary for the window: the menu entry's icon, white on a black rounded
// square, decoded whole.
#include "host/window_icon.h"

#include <gtest/gtest.h>

#include <array>

namespace vellomir {
namespace {

constexpr int kIconSize = 64;

std::array<uint8_t, 4> PixelAt(const WindowIcon& icon, int x, int y) {
  const size_t at = (size_t(y) * size_t(icon.width) + size_t(x)) * 4;
  return {icon.rgba[at], icon.rgba[at + 1], icon.rgba[at + 2], icon.rgba[at + 3]};
}

TEST(WindowIcon, IsTheMenuEntrysIconAt64) {
  const WindowIcon icon = DecodeWindowIcon();
  ASSERT_EQ(icon.width, kIconSize);
  ASSERT_EQ(icon.height, kIconSize);
  ASSERT_EQ(icon.rgba.size(), size_t(kIconSize * kIconSize * 4));
  const struct {
    const char* what;
    int x, y;
    std::array<uint8_t, 4> rgba;
  } kCases[] = {
      {"outside the rounded square", 0, 0, {0, 0, 0, 0}},
      {"the black ground under the feather", 32, 35, {0, 0, 0, 255}},
      {"the body of the inkpot", 49, 48, {255, 255, 255, 255}},
  };
  for (const auto& c : kCases) {
    const std::array<uint8_t, 4> pixel = PixelAt(icon, c.x, c.y);
    // Only full opacity and full transparency are asked for; a transparent pixel's colour is
    // the decoder's.
    if (c.rgba[3] == 0) {
      EXPECT_EQ(pixel[3], 0) << c.what;
    } else {
      EXPECT_EQ(pixel, c.rgba) << c.what;
    }
  }
}

}  // namespace
}  // namespace vellomir
