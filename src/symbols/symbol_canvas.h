// The symbol editor's canvas: 248 x 64 dots (31 bytes) in the middle of the view window, at
// screen byte columns 32..62 and lines 48..111, shown inverted while the editor runs (ink is
// an unlit screen dot, a blank dot a lit one), inside a lit frame. Canvas dot (x, y) is
// screen dot (256 + x, 48 + y).
#pragma once

#include <cstdint>

#include "dots/bit_plane.h"
#include "symbols/template.h"

namespace vellomir {

class Platform;
struct HoldBuffer;

constexpr int kCanvasLeftColumn = 32;
constexpr int kCanvasTopLine = 48;
constexpr int kCanvasWidthBytes = 31;
constexpr int kCanvasWidthDots = kCanvasWidthBytes * kDotsPerByte;  // 248
constexpr int kCanvasHeightLines = 64;
// A finished symbol is the canvas's inked part and the blank column: the symbol limit.
static_assert(kCanvasWidthBytes + 1 == kSymbolMaxWidthBytes &&
              kCanvasHeightLines == kSymbolMaxHeightLines);

// The pen: a canvas dot and whether it inks or erases.
enum class PenMode : uint8_t { Draw, Erase };
struct Pen {
  int xDots = 0;
  int yLines = 0;
  PenMode mode = PenMode::Draw;
};

// One dot in each direction given (-1, 0 or 1), wrapping at the canvas's edges: Left from x 0
// goes to x 247, Up from y 0 to y 63, so a step up and left from (0, 0) lands on (247, 63).
void MovePen(Pen& pen, int dxDots, int dyLines);

// The pen's dot in its mode: Draw makes it ink (unlit), Erase blank (lit).
void PaintPen(Platform& platform, const Pen& pen);

// The frame (corners at screen dots (251, 45) and (508, 114), lit) and the canvas inverted.
void DrawCanvasFrame(Platform& platform);
void InvertCanvas(Platform& platform);

// Whether an image fits on the canvas with its top-left byte on the canvas's: at most 31
// bytes by 64 lines.
constexpr bool FitsCanvas(int widthBytes, int heightLines) {
  return widthBytes <= kCanvasWidthBytes && heightLines <= kCanvasHeightLines;
}

// The held image copied (not inverted) onto the canvas at its top-left, whatever lies past
// the canvas's right or bottom edge left out: nothing is written outside the canvas. A picked
// 32 x 2 symbol (33 bytes held) whose neighbour has ink in its blank column shows its first
// 31 bytes; a 4 x 80 one its first 64 lines.
void CopyHeldImageToCanvas(Platform& platform, const HoldBuffer& hold);

// Every canvas dot blank (lit), then the held image put on it with exclusive-or at the
// canvas's top-left, so its ink shows unlit. The image must fit the canvas.
void ShowHeldImageOnCanvas(Platform& platform, const HoldBuffer& hold);

// The part of the inverted canvas that holds ink, from its top-left: down to the lowest line
// with ink and across to the rightmost byte with ink on any line, at least 1 x 1 (an empty
// canvas).
struct CanvasExtent {
  int widthBytes = 1;
  int heightLines = 1;
};
CanvasExtent FindCanvasExtent(const Platform& platform);

}  // namespace vellomir
