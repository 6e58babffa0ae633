// The drawing services on the 640 x 200 screen, the keyboard translation and the prompt rows.
// Coordinates are screen coordinates; whatever falls outside the screen is not drawn.
#pragma once

#include <cstdint>
#include <string_view>

#include "dots/bit_plane.h"

namespace vellomir {

class Platform;

// A sprite in memory: width in bytes, height in lines, then the rows top first, each left to
// right, bit 7 the leftmost dot. A 3 x 2 sprite takes 2 + 6 bytes.
constexpr int kSpriteHeaderBytes = 2;

// The rows of a sprite as a bit plane: width 8 x its width byte, pitch its width byte.
inline ConstBitPlane SpritePlane(const uint8_t* sprite) {
  return ConstBitPlane(sprite + kSpriteHeaderBytes, sprite[0] * kDotsPerByte, sprite[1], sprite[0]);
}

// The numbers the screen services take for how a sprite's bytes and a dot are put on the
// screen. Each stands for a Combine; any blit mode other than Xor and Or copies.
enum class BlitMode : uint8_t { Xor = 0, Or = 2, Copy = 1 };
enum class PlotMode : uint8_t { Clear = 0, Set = 1, Invert = 2 };

constexpr Combine CombineOf(BlitMode mode) {
  switch (static_cast<uint8_t>(mode)) {
    case static_cast<uint8_t>(BlitMode::Xor):
      return Combine::Xor;
    case static_cast<uint8_t>(BlitMode::Or):
      return Combine::Or;
    default:
      return Combine::Copy;
  }
}

// A dot is plotted by combining its DotMask.
constexpr Combine CombineOf(PlotMode mode) {
  switch (mode) {
    case PlotMode::Clear:
      return Combine::Clear;
    case PlotMode::Set:
      return Combine::Or;
    case PlotMode::Invert:
      break;
  }
  return Combine::Xor;
}

// The first byte of screen line `line` (0..199) in video memory; the line's 80 bytes follow.
uint8_t* ScreenLineBytes(Platform& platform, int line);
const uint8_t* ScreenLineBytes(const Platform& platform, int line);

// Row k of the sprite goes to line topLine + k from byte column leftColumn on.
void BlitSprite(Platform& platform, const uint8_t* sprite, int topLine, int leftColumn,
                BlitMode mode);
void PlotScreenDot(Platform& platform, int x, int y, PlotMode mode);
// Both ends included; ties between the axes step along x. (0,0)-(5,2) plots (0,0) (1,0) (2,1)
// (3,1) (4,2) (5,2).
void DrawScreenLine(Platform& platform, int x1, int y1, int x2, int y2, PlotMode mode);
// The outline with corners (x1, y1) and (x2, y2), x1 < x2 and y1 < y2, each dot once.
void DrawScreenBox(Platform& platform, int x1, int y1, int x2, int y2, PlotMode mode);
// Writes a sprite of (widthBytes + 1) x heightLines into `destination`: each row the screen's
// bytes and one zero byte, the spare room for shifting the image right by up to 7 dots. So
// 2 x 3 bytes take 2 + 3 x 3 bytes. Screen bytes off the screen are saved as zero; widthBytes
// is taken as 0..254 and heightLines as 0..255, the sizes a sprite can hold.
void SaveScreenArea(const Platform& platform, int topLine, int leftColumn, int widthBytes,
                    int heightLines, uint8_t* destination);
// The 7,936-byte image (128 rows of 62 bytes) into the view window; ClearView blanks it.
void ShowViewImage(Platform& platform, const uint8_t* image);
void ClearView(Platform& platform);
// An all-ones bar of widthBytes x heightLines put with exclusive-or: a second call removes it.
void DrawHighlightBar(Platform& platform, int topLine, int leftColumn, int widthBytes,
                      int heightLines);
// Inverts the 8 x 8 text cell (row 0..24, column 0..79).
void InvertTextCell(Platform& platform, int row, int column);

// The number 0..18 of an extended key (character 0) from its scan code.
enum class KeyCommand : uint8_t {
  None = 0,
  Left,
  Right,
  Up,
  Down,
  Home,
  PgUp,
  PgDn,
  End,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
};
constexpr int kKeyCommandCount = 19;
KeyCommand KeyCommandOf(uint8_t scanCode);

// Characters the loops test themselves (their scan codes: platform/scan_codes.h).
constexpr uint8_t kCharReturn = 13;
constexpr uint8_t kCharEscape = 27;
constexpr uint8_t kCharBackspace = 8;
constexpr uint8_t kCharBell = 7;

enum class Bell { None, After };

// Writes `text` at (row, column) with the platform's character output, cut at the end of the
// row; bell characters ring (those past the cut too) and take no place. As on the PC, a character
// written into the screen's last cell (24, 79) scrolls the screen up a row.
void WriteTextAt(Platform& platform, int row, int column, std::string_view text);
// A prompt row (19, 20 or 21) from column 18: the text padded with blanks (or cut) to `width`
// shown characters (bell characters in it take no place), then a bell if asked. A warning:
// WritePrompt(platform, kPromptRow3, "Disk full", Bell::After).
void WritePrompt(Platform& platform, int row, std::string_view text, Bell bell = Bell::None,
                 int width = 61);
// 61 blanks from column 18.
void BlankPrompt(Platform& platform, int row);

}  // namespace vellomir
