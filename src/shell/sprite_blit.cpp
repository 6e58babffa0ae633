/*
 * Moves byte-aligned rectangles between memory and the screen. Drawing and saving take the same
 * path: ClipSpan cuts each axis to the screen, an empty result ends the call, and the remaining
 * rows go one by one through ScreenLineBytes, which expects a line already clipped. SaveScreenArea
 * writes the sprite layout that BlitSprite reads, so a saved area can be blitted back; in Copy
 * mode its zero spare column is written too.
 */
#include <algorithm>
#include <array>

#include "dots/clip_span.h"
#include "platform/platform.h"
#include "shell/screen.h"

namespace vellomir {

namespace {

constexpr int kMaxSpriteWidthBytes = 255;
constexpr int kMaxSpriteHeightLines = 255;

}  // namespace

uint8_t* ScreenLineBytes(Platform& platform, int line) {
  assert(line >= 0 && line < kScreenHeightLines);
  return platform.VideoMemory() + ScreenLineOffset(line);
}

const uint8_t* ScreenLineBytes(const Platform& platform, int line) {
  assert(line >= 0 && line < kScreenHeightLines);
  return platform.VideoMemory() + ScreenLineOffset(line);
}

void BlitSprite(Platform& platform, const uint8_t* sprite, int topLine, int leftColumn,
                BlitMode mode) {
  const ConstBitPlane image = SpritePlane(sprite);
  const ClippedSpan rows = ClipSpan(topLine, image.HeightLines(), kScreenHeightLines);
  const ClippedSpan bytes = ClipSpan(leftColumn, image.WidthBytes(), kScreenWidthBytes);
  if (rows.count == 0 || bytes.count == 0) return;
  const Combine combine = CombineOf(mode);
  for (int k = rows.skip; k < rows.skip + rows.count; ++k) {
    CombineBytes(ScreenLineBytes(platform, topLine + k) + (leftColumn + bytes.skip),
                 image.Row(k) + bytes.skip, bytes.count, combine);
  }
}

void DrawHighlightBar(Platform& platform, int topLine, int leftColumn, int widthBytes,
                      int heightLines) {
  // One lit screen row serves every bar: no bar row is wider than the screen once clipped.
  static constexpr std::array<uint8_t, kScreenWidthBytes> kLitRow = [] {
    std::array<uint8_t, kScreenWidthBytes> row{};
    row.fill(0xFF);
    return row;
  }();
  const ClippedSpan rows = ClipSpan(topLine, heightLines, kScreenHeightLines);
  const ClippedSpan bytes = ClipSpan(leftColumn, widthBytes, kScreenWidthBytes);
  if (rows.count == 0 || bytes.count == 0) return;
  for (int k = rows.skip; k < rows.skip + rows.count; ++k) {
    CombineBytes(ScreenLineBytes(platform, topLine + k) + (leftColumn + bytes.skip), kLitRow.data(),
                 bytes.count, Combine::Xor);
  }
}

void SaveScreenArea(const Platform& platform, int topLine, int leftColumn, int widthBytes,
                    int heightLines, uint8_t* destination) {
  // One less than the maximum, because the spare byte is added below and the sum must fit the
  // header byte: 254 becomes 255.
  const int width = std::clamp(widthBytes, 0, kMaxSpriteWidthBytes - 1);
  const int height = std::clamp(heightLines, 0, kMaxSpriteHeightLines);
  const int rowBytes = width + 1;
  destination[0] = static_cast<uint8_t>(rowBytes);
  destination[1] = static_cast<uint8_t>(height);
  uint8_t* rows = destination + kSpriteHeaderBytes;
  // Comes before the early return, so an area wholly off the screen still gives a complete blank
  // sprite. The copy below never touches the spare bytes.
  std::fill_n(rows, rowBytes * height, uint8_t{0});

  const ClippedSpan lines = ClipSpan(topLine, height, kScreenHeightLines);
  const ClippedSpan bytes = ClipSpan(leftColumn, width, kScreenWidthBytes);
  if (lines.count == 0 || bytes.count == 0) return;
  for (int k = lines.skip; k < lines.skip + lines.count; ++k) {
    // Clipped bytes keep their place in the row: with leftColumn -1 and width 2, screen column 0
    // lands in byte 1 and byte 0 stays zero.
    std::copy_n(ScreenLineBytes(platform, topLine + k) + (leftColumn + bytes.skip), bytes.count,
                rows + rowBytes * k + bytes.skip);
  }
}

}  // namespace vellomir
