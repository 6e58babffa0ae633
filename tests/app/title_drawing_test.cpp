// The title drawing: two chains of single dots, one pause after each dot but a figure's last.
#include "app/title_drawing.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "shell/screen.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::TestMachine;
using Dot = std::pair<int, int>;

std::set<Dot> LitDots(const Platform& platform) {
  std::set<Dot> dots;
  for (int y = 0; y < kScreenHeightLines; ++y) {
    const uint8_t* line = ScreenLineBytes(platform, y);
    for (int x = 0; x < kScreenWidthDots; ++x) {
      if (line[x / 8] & (0x80 >> (x % 8))) dots.insert({x, y});
    }
  }
  return dots;
}

void SetStep(TitleFile& title, int pair, int dx, int dy) {
  title[2 * pair] = static_cast<uint8_t>(static_cast<int8_t>(dx));
  title[2 * pair + 1] = static_cast<uint8_t>(static_cast<int8_t>(dy));
}

TEST(TitleDrawing, StepsAreSignedAndFigureTwoStartsAfterFigureOnesPairs) {
  TestMachine machine;
  Platform& platform = machine.platform();
  platform.SetVideoMode(6);
  TitleFile title{};
  SetStep(title, 0, 3, -2);
  SetStep(title, 1, -128, 0);  // off the left edge: not drawn
  SetStep(title, 2, 127, 0);
  SetStep(title, 716, 0, 127);   // figure 1's last step: off the bottom
  SetStep(title, 717, -1, -1);   // figure 2's first step
  SetStep(title, 1516, 300, 0);  // figure 2's last step (300 is 44 as a byte)
  SetStep(title, 1517, 50, 50);  // past the pairs: ignored
  DrawTitle(platform, title);
  const std::set<Dot> expected = {{45, 90},  {48, 88},  {47, 88},
                                  {349, 62}, {350, 63}, {349 + 44, 62}};
  EXPECT_EQ(LitDots(platform), expected);
  EXPECT_EQ(platform.DelayUnitsElapsed(), 1517u * 240u);
}

// What a short title file leaves in the zeroed buffer: the chain stands still, and every dot
// and pause still happens.
TEST(TitleDrawing, MissingStepsDrawInPlace) {
  TestMachine machine;
  Platform& platform = machine.platform();
  platform.SetVideoMode(6);
  TitleFile title{};
  SetStep(title, 0, 1, 1);
  DrawTitle(platform, title);
  const std::set<Dot> expected = {{45, 90}, {46, 91}, {350, 63}};
  EXPECT_EQ(LitDots(platform), expected);
  EXPECT_EQ(platform.DelayUnitsElapsed(), 1517u * 240u);
}

}  // namespace
}  // namespace vellomir
