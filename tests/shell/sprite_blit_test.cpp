// Sprite blits, highlight bars, the screen area save and the view copy.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "services_machine.h"
#include "shell/screen.h"
#include "shell/screen_layout.h"

namespace vellomir {
namespace {

using testing::ServicesMachine;

// A sprite is a width byte, a height byte, then the rows from the top, each of width bytes. Both
// sizes are stored in one byte, so they must lie between 0 and 255.
std::vector<uint8_t> MakeSprite(int widthBytes, int heightLines, uint32_t seed = 7) {
  std::vector<uint8_t> sprite{static_cast<uint8_t>(widthBytes), static_cast<uint8_t>(heightLines)};
  for (int i = 0; i < widthBytes * heightLines; ++i) {
    seed = seed * 1664525u + 1013904223u;
    sprite.push_back(static_cast<uint8_t>(seed >> 24));
  }
  return sprite;
}

// Switches on the number so that a value outside the named modes has a defined result: 0 is
// exclusive or, 2 is or, and anything else copies.
uint8_t Combined(uint8_t screen, uint8_t sprite, BlitMode mode) {
  switch (static_cast<int>(mode)) {
    case 0:
      return screen ^ sprite;
    case 2:
      return screen | sprite;
    default:
      return sprite;
  }
}

// The blit byte by byte, each byte checked against the screen on its own.
std::array<uint8_t, kVideoBytes> ReferenceBlit(std::array<uint8_t, kVideoBytes> video,
                                               const std::vector<uint8_t>& sprite, int top,
                                               int left, BlitMode mode) {
  const int width = sprite[0];
  for (int k = 0; k < sprite[1]; ++k) {
    for (int i = 0; i < width; ++i) {
      // Summed in 64 bits because a placement at INT_MAX would overflow an int from the second row
      // or byte on.
      const int64_t line = int64_t{top} + k;
      const int64_t column = int64_t{left} + i;
      if (line < 0 || line >= kScreenHeightLines || column < 0 || column >= kScreenWidthBytes) {
        continue;
      }
      uint8_t& byte = video[ScreenLineOffset(static_cast<int>(line)) + column];
      // Rows are always width bytes apart in the sprite, however many of their bytes are cut off
      // at the screen edge.
      byte = Combined(byte, sprite[2 + k * width + i], mode);
    }
  }
  return video;
}

// top counts screen lines, while left counts bytes of eight dots, so sprites move sideways in
// whole bytes.
struct Placement {
  int top;
  int left;
};
// Inside, hanging off each edge and corner, and far away.
const Placement kPlacements[] = {{20, 10},     {-3, 10},     {195, 10},          {20, -2},
                                 {20, 77},     {-4, -4},     {197, 78},          {-4, 78},
                                 {197, -1},    {-10, -5},    {200, 0},           {0, 80},
                                 {-7, 0},      {0, -5},      {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX},
                                 {INT_MIN, 5}, {5, INT_MAX}, {-100, 300}};

TEST(SpriteBlit_Modes, MatchTheByteByByteBlitWhereverPlaced) {
  const std::vector<uint8_t> sprite = MakeSprite(5, 7);
  // The value 9 names no mode and must act as a copy.
  for (BlitMode mode : {BlitMode::Xor, BlitMode::Or, BlitMode::Copy, static_cast<BlitMode>(9)}) {
    for (const Placement& p : kPlacements) {
      ServicesMachine machine;
      machine.FillNoise();
      const auto expected = ReferenceBlit(machine.Snapshot(), sprite, p.top, p.left, mode);
      BlitSprite(machine.platform, sprite.data(), p.top, p.left, mode);
      EXPECT_EQ(machine.Snapshot(), expected)
          << "mode " << static_cast<int>(mode) << " at " << p.top << ", " << p.left;
    }
  }
}

TEST(SpriteBlit_Modes, XorTwiceRestoresAndOrTwiceChangesNothingMore) {
  // This larger sprite still shows 13 - 7 = 6 lines when placed at line -7, so here that placement
  // is a partial one.
  const std::vector<uint8_t> sprite = MakeSprite(9, 13);
  for (const Placement& p : kPlacements) {
    ServicesMachine machine;
    machine.FillNoise();
    const auto before = machine.Snapshot();
    BlitSprite(machine.platform, sprite.data(), p.top, p.left, BlitMode::Xor);
    BlitSprite(machine.platform, sprite.data(), p.top, p.left, BlitMode::Xor);
    EXPECT_EQ(machine.Snapshot(), before) << "at " << p.top << ", " << p.left;

    BlitSprite(machine.platform, sprite.data(), p.top, p.left, BlitMode::Or);
    // The two exclusive ors have put the noise back, so the or starts from the same screen. Bits
    // it has set stay set, so a second pass has nothing to add.
    const auto once = machine.Snapshot();
    BlitSprite(machine.platform, sprite.data(), p.top, p.left, BlitMode::Or);
    EXPECT_EQ(machine.Snapshot(), once) << "at " << p.top << ", " << p.left;
  }
}

TEST(SpriteBlit_Clipping, TheLargestSpriteNeverReachesTheHiddenBytes) {
  const std::vector<uint8_t> sprite = MakeSprite(255, 255);
  for (const Placement& p : kPlacements) {
    ServicesMachine machine;
    machine.FillNoise();
    const auto before = machine.Snapshot();
    BlitSprite(machine.platform, sprite.data(), p.top, p.left, BlitMode::Copy);
    for (int half = 0; half < 2; ++half) {
      for (int i = 8000; i < 8192; ++i) {
        // ASSERT ends the test at the first changed byte instead of reporting up to 384 of them
        // for each placement.
        ASSERT_EQ(machine.Video()[half * 8192 + i], before[half * 8192 + i]) << i;
      }
    }
  }
}

TEST(SpriteBlit_Empty, ZeroWidthOrHeightChangesNothing) {
  ServicesMachine machine;
  machine.FillNoise();
  const auto before = machine.Snapshot();
  // Both arrays hold only the two size bytes, so the blit must not read any row data either.
  const uint8_t noWidth[] = {0, 5};
  const uint8_t noHeight[] = {5, 0};
  BlitSprite(machine.platform, noWidth, 10, 10, BlitMode::Copy);
  BlitSprite(machine.platform, noHeight, 10, 10, BlitMode::Copy);
  EXPECT_EQ(machine.Snapshot(), before);
}

TEST(HighlightBar_Draw, InvertsTheBarAndASecondCallRemovesIt) {
  struct Case {
    int top, left, width, height;
  };
  const Case cases[] = {{16, 1, 12, 8},   {40, 20, 42, 10}, {195, 70, 20, 20},
                        {-5, -5, 10, 10}, {0, 0, 80, 200},  {INT_MIN, 0, INT_MAX, INT_MAX},
                        {10, 10, -3, 5}};
  for (const Case& c : cases) {
    ServicesMachine machine;
    machine.FillNoise();
    const auto before = machine.Snapshot();
    auto expected = before;
    // Built from the visible lines and columns only, so the comparison also requires the hidden
    // bytes to stay unchanged.
    for (int line = 0; line < kScreenHeightLines; ++line) {
      if (line < c.top || line >= int64_t{c.top} + c.height) continue;
      for (int column = 0; column < kScreenWidthBytes; ++column) {
        if (column < c.left || column >= int64_t{c.left} + c.width) continue;
        expected[ScreenLineOffset(line) + column] ^= 0xFF;
      }
    }
    DrawHighlightBar(machine.platform, c.top, c.left, c.width, c.height);
    EXPECT_EQ(machine.Snapshot(), expected) << c.top << ", " << c.left;
    DrawHighlightBar(machine.platform, c.top, c.left, c.width, c.height);
    EXPECT_EQ(machine.Snapshot(), before) << c.top << ", " << c.left;
  }
}

TEST(SaveScreenArea_Save, AddsAZeroColumnToEachRow) {
  ServicesMachine machine;
  machine.FillNoise();
  // The buffer needs the two size bytes and width + 1 bytes for each row. The 0xEE filling shows
  // any byte that was left unwritten.
  std::vector<uint8_t> saved(2 + 6 * 4, 0xEE);
  SaveScreenArea(machine.platform, 3, 10, 5, 4, saved.data());
  EXPECT_EQ(saved[0], 6);
  EXPECT_EQ(saved[1], 4);
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(saved[2 + k * 6 + i], machine.Byte(3 + k, 10 + i));
    EXPECT_EQ(saved[2 + k * 6 + 5], 0) << "row " << k;
  }

  // Blitted back by copy at the same place it restores the area, the spare column aside.
  const auto before = machine.Snapshot();
  BlitSprite(machine.platform, saved.data(), 3, 10, BlitMode::Copy);
  for (int k = 0; k < 4; ++k) {
    // The copy also writes the zero column, at byte column 10 + 5 = 15, so that column is put back
    // by hand before the comparison.
    machine.Byte(3 + k, 15) = before[ScreenLineOffset(3 + k) + 15];
  }
  EXPECT_EQ(machine.Snapshot(), before);
}

TEST(SaveScreenArea_Save, BytesOffTheScreenAreSavedAsZero) {
  ServicesMachine machine;
  machine.FillNoise();
  std::vector<uint8_t> saved(2 + 5 * 3, 0xEE);
  SaveScreenArea(machine.platform, 198, 77, 4, 3, saved.data());  // 2 lines, 3 bytes on screen
  EXPECT_EQ(saved[0], 5);
  EXPECT_EQ(saved[1], 3);
  for (int k = 0; k < 3; ++k) {
    for (int i = 0; i < 5; ++i) {
      const bool onScreen = 198 + k < kScreenHeightLines && 77 + i < kScreenWidthBytes;
      const uint8_t expected = onScreen ? machine.Byte(198 + k, 77 + i) : 0;
      EXPECT_EQ(saved[2 + k * 5 + i], expected) << "row " << k << " byte " << i;
    }
  }
  std::vector<uint8_t> far(2 + 3 * 2, 0xEE);
  // With every byte off the screen the result is still a complete sprite, 3 bytes by 2 lines, all
  // zero.
  SaveScreenArea(machine.platform, INT_MIN, INT_MAX, 2, 2, far.data());
  EXPECT_EQ(far, (std::vector<uint8_t>{3, 2, 0, 0, 0, 0, 0, 0}));
}

TEST(SaveScreenArea_Save, SizesAreKeptToWhatASpriteHolds) {
  ServicesMachine machine;
  std::vector<uint8_t> saved(2 + 255 * 255 + 16, 0xEE);
  // Each size has one byte in the sprite, so both stop at 255. The 16 spare bytes behind the
  // largest sprite keep their 0xEE unless the save runs on.
  SaveScreenArea(machine.platform, 0, 0, 1000, 1000, saved.data());
  EXPECT_EQ(saved[0], 255);
  EXPECT_EQ(saved[1], 255);
  EXPECT_EQ(saved[2 + 255 * 255], 0xEE) << "nothing written past the sprite";
  std::vector<uint8_t> none(2, 0xEE);
  // Negative sizes count as zero. The added column still makes the width 1, and with no rows two
  // bytes are enough.
  SaveScreenArea(machine.platform, 0, 0, -4, -4, none.data());
  EXPECT_EQ(none, (std::vector<uint8_t>{1, 0}));
}

TEST(ViewImage_Show, PutsRowKAtLine16PlusKColumns17To78) {
  ServicesMachine machine;
  machine.FillNoise();
  const auto before = machine.Snapshot();
  std::vector<uint8_t> image(kViewImageBytes);
  // The next byte in a row is 7 higher, and the one below is 62 * 7 + 1 = 435 higher, 179 in a
  // byte, so an image shifted by one byte or one line does not match.
  for (int i = 0; i < kViewImageBytes; ++i) image[i] = static_cast<uint8_t>(i * 7 + i / 62);
  ShowViewImage(machine.platform, image.data());

  auto expected = before;
  for (int k = 0; k < kViewHeightLines; ++k) {
    for (int i = 0; i < kViewWidthBytes; ++i) {
      // The image has no size bytes in front, unlike a sprite: row k starts at k * 62.
      expected[ScreenLineOffset(16 + k) + 17 + i] = image[k * 62 + i];
    }
  }
  EXPECT_EQ(machine.Snapshot(), expected);

  // Clearing runs over the shown image, so bytes it misses would still hold the pattern.
  ClearView(machine.platform);
  for (int k = 0; k < kViewHeightLines; ++k) {
    for (int i = 0; i < kViewWidthBytes; ++i) expected[ScreenLineOffset(16 + k) + 17 + i] = 0;
  }
  EXPECT_EQ(machine.Snapshot(), expected);
  // One byte just outside each side of the view: above, below, left and right.
  EXPECT_EQ(machine.Byte(15, 17), before[ScreenLineOffset(15) + 17]);
  EXPECT_EQ(machine.Byte(144, 78), before[ScreenLineOffset(144) + 78]);
  EXPECT_EQ(machine.Byte(16, 16), before[ScreenLineOffset(16) + 16]);
  EXPECT_EQ(machine.Byte(143, 79), before[ScreenLineOffset(143) + 79]);
}

TEST(TextCell_Invert, InvertsTheCellsEightLinesOnly) {
  ServicesMachine machine;
  machine.FillNoise();
  const auto before = machine.Snapshot();
  InvertTextCell(machine.platform, 24, 79);
  auto expected = before;
  for (int line = 192; line < 200; ++line) expected[ScreenLineOffset(line) + 79] ^= 0xFF;
  EXPECT_EQ(machine.Snapshot(), expected);
  // The second inversion brings the noise back, so the final comparison checks both this and the
  // calls off the screen.
  InvertTextCell(machine.platform, 24, 79);
  for (const auto& [row, column] : {std::pair{25, 0}, {-1, 0}, {0, 80}, {0, -1}, {INT_MIN, 0}}) {
    InvertTextCell(machine.platform, row, column);
  }
  EXPECT_EQ(machine.Snapshot(), before);
}

}  // namespace
}  // namespace vellomir
