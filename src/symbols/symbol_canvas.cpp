/*
 * The screen's own bytes inside the canvas rectangle are the only copy of the drawing while it is
 * edited. Moving the pen changes just the pen, and painting it writes one dot to the screen.
 * Inverting twice restores the first state, so the same call enters and leaves the editing look.
 * Painting and measuring the extent both take the canvas to be inverted, with ink unlit.
 */
#include "symbols/symbol_canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "shell/screen.h"
#include "symbols/hold_buffer.h"

namespace vellomir {
namespace {

constexpr int kCanvasLeftDot = kCanvasLeftColumn * kDotsPerByte;  // 256
// The frame keeps clear of the canvas: dot 251 is in byte column 31 and dot 508 in column 63, so
// inverting columns 32..62 never touches it.
constexpr int kFrameLeftDot = 251;
constexpr int kFrameTopLine = 45;
constexpr int kFrameRightDot = 508;
constexpr int kFrameBottomLine = 114;
constexpr uint8_t kAllLit = 0xFF;

int Wrapped(int value, int limit) {
  // Adding the limit first keeps the remainder from going negative: -1 of 248 gives 247, and 248
  // gives 0. A value below -limit would still come out negative.
  return (value + limit) % limit;
}

}  // namespace

void MovePen(Pen& pen, int dxDots, int dyLines) {
  pen.xDots = Wrapped(pen.xDots + dxDots, kCanvasWidthDots);
  pen.yLines = Wrapped(pen.yLines + dyLines, kCanvasHeightLines);
}

void PaintPen(Platform& platform, const Pen& pen) {
  PlotScreenDot(platform, kCanvasLeftDot + pen.xDots, kCanvasTopLine + pen.yLines,
                pen.mode == PenMode::Draw ? PlotMode::Clear : PlotMode::Set);
}

void DrawCanvasFrame(Platform& platform) {
  DrawScreenBox(platform, kFrameLeftDot, kFrameTopLine, kFrameRightDot, kFrameBottomLine,
                PlotMode::Set);
}

void InvertCanvas(Platform& platform) {
  for (int y = 0; y < kCanvasHeightLines; ++y) {
    uint8_t* row = ScreenLineBytes(platform, kCanvasTopLine + y) + kCanvasLeftColumn;
    for (int k = 0; k < kCanvasWidthBytes; ++k) row[k] ^= kAllLit;
  }
}

void CopyHeldImageToCanvas(Platform& platform, const HoldBuffer& hold) {
  const int width = hold.Width();
  const int copiedBytes = std::min(width, kCanvasWidthBytes);
  const int copiedLines = std::min<int>(hold.Height(), kCanvasHeightLines);
  for (int y = 0; y < copiedLines; ++y) {
    // Source rows lie the full held width apart, not the copied width: with 33 bytes held, each
    // row copies 31 and passes over 2.
    std::memcpy(ScreenLineBytes(platform, kCanvasTopLine + y) + kCanvasLeftColumn,
                hold.Rows() + width * y, copiedBytes);
  }
}

void ShowHeldImageOnCanvas(Platform& platform, const HoldBuffer& hold) {
  for (int y = 0; y < kCanvasHeightLines; ++y) {
    uint8_t* row = ScreenLineBytes(platform, kCanvasTopLine + y) + kCanvasLeftColumn;
    for (int k = 0; k < kCanvasWidthBytes; ++k) row[k] = kAllLit;
  }
  // An empty hold buffer leaves the canvas blank, with the earlier drawing gone.
  if (!hold.Empty()) {
    BlitSprite(platform, hold.storage.data(), kCanvasTopLine, kCanvasLeftColumn, BlitMode::Xor);
  }
}

CanvasExtent FindCanvasExtent(const Platform& platform) {
  CanvasExtent extent;
  for (int y = 0; y < kCanvasHeightLines; ++y) {
    const uint8_t* row = ScreenLineBytes(platform, kCanvasTopLine + y) + kCanvasLeftColumn;
    for (int k = 0; k < kCanvasWidthBytes; ++k) {
      if (row[k] == kAllLit) continue;
      extent.heightLines = y + 1;
      if (k + 1 > extent.widthBytes) extent.widthBytes = k + 1;
    }
  }
  return extent;
}

}  // namespace vellomir
