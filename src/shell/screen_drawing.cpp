#include <algorithm>

#include "platform/platform.h"
#include "shell/line_walk.h"
#include "shell/screen.h"

namespace vellomir {

namespace {

// The caller has checked that the dot is on the screen.
void PlotOnScreen(Platform& platform, int x, int y, Combine combine) {
  uint8_t& byte = ScreenLineBytes(platform, y)[ByteColumnOf(x)];
  byte = CombineByte(byte, DotMask(x), combine);
}

// Moves a box corner coordinate that lies two or more dots off the screen to exactly two off.
// Each side then shows the same dots as before, and the sides' one-dot offsets cannot
// overflow.
int PullIn(int coordinate, int limit) {
  return std::clamp(coordinate, -2, limit + 1);
}

}  // namespace

void PlotScreenDot(Platform& platform, int x, int y, PlotMode mode) {
  if (x < 0 || x >= kScreenWidthDots || y < 0 || y >= kScreenHeightLines) return;
  PlotOnScreen(platform, x, y, CombineOf(mode));
}

void DrawScreenLine(Platform& platform, int x1, int y1, int x2, int y2, PlotMode mode) {
  const Combine combine = CombineOf(mode);
  WalkLine(x1, y1, x2, y2, kScreenWidthDots, kScreenHeightLines,
           [&](int x, int y) { PlotOnScreen(platform, x, y, combine); });
}

void DrawScreenBox(Platform& platform, int x1, int y1, int x2, int y2, PlotMode mode) {
  x1 = PullIn(x1, kScreenWidthDots);
  x2 = PullIn(x2, kScreenWidthDots);
  y1 = PullIn(y1, kScreenHeightLines);
  y2 = PullIn(y2, kScreenHeightLines);
  // The sides leave out the dots the top and the left side already have, so that drawing the
  // box twice with Invert restores the screen.
  DrawScreenLine(platform, x1, y1, x2, y1, mode);
  DrawScreenLine(platform, x1, y1 + 1, x1, y2, mode);
  DrawScreenLine(platform, x2, y2, x2, y1 + 1, mode);
  // Two dots wide, the bottom has no dots between the corners the sides have drawn, and a
  // line always plots its ends.
  if (x2 != x1 + 1) DrawScreenLine(platform, x2 - 1, y2, x1 + 1, y2, mode);
}

void InvertTextCell(Platform& platform, int row, int column) {
  if (row < 0 || row >= kTextRows || column < 0 || column >= kTextColumns) return;
  for (int line = row * kCellLines; line < (row + 1) * kCellLines; ++line) {
    ScreenLineBytes(platform, line)[column] ^= 0xFF;
  }
}

}  // namespace vellomir
