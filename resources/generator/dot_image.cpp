/*
 * Draws into an array of single dots and converts a row to bits only when asked. Lines, boxes and
 * pasted art all reach the array through Set, which does the clipping, so callers may let shapes
 * run over an edge. Drawing only ever turns dots on, so overlapping shapes merge whatever their
 * order. WriteFile works on plain bytes and does not depend on the picture.
 */
#include "dot_image.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

namespace vellomir::resources {

DotImage::DotImage(int widthDots, int heightLines)
    : widthDots_(widthDots),
      heightLines_(heightLines),
      dots_(static_cast<size_t>(widthDots) * heightLines, 0) {}

bool DotImage::Contains(int xDots, int yLines) const {
  return xDots >= 0 && xDots < widthDots_ && yLines >= 0 && yLines < heightLines_;
}

void DotImage::Set(int xDots, int yLines) {
  if (Contains(xDots, yLines)) dots_[static_cast<size_t>(yLines) * widthDots_ + xDots] = 1;
}

// Contains goes first so that the index is computed only for a dot inside the picture.
bool DotImage::IsSet(int xDots, int yLines) const {
  return Contains(xDots, yLines) && dots_[static_cast<size_t>(yLines) * widthDots_ + xDots] != 0;
}

// Steps along the longer axis and moves on the other when the summed error passes half the length.
// From (0, 0) to (4, 2) it sets (0,0), (1,0), (2,1), (3,1), (4,2). Equal ends give one dot.
void DotImage::DrawLine(int x1, int y1, int x2, int y2) {
  const int dx = std::abs(x2 - x1);
  const int dy = std::abs(y2 - y1);
  const int sx = x2 >= x1 ? 1 : -1;
  const int sy = y2 >= y1 ? 1 : -1;
  const int steps = dx > dy ? dx : dy;
  int x = x1;
  int y = y1;
  int error = 0;
  for (int i = 0; i <= steps; ++i) {
    Set(x, y);
    if (dx >= dy) {
      x += sx;
      error += dy;
      if (error > dx / 2) error -= dx, y += sy;
    } else {
      y += sy;
      error += dx;
      if (error > dy / 2) error -= dy, x += sx;
    }
  }
}

void DotImage::DrawBox(int x1, int y1, int x2, int y2) {
  DrawLine(x1, y1, x2, y1);
  DrawLine(x1, y2, x2, y2);
  DrawLine(x1, y1, x1, y2);
  DrawLine(x2, y1, x2, y2);
}

void DotImage::Paste(const std::vector<std::string>& art, int xDots, int yLines) {
  for (size_t row = 0; row < art.size(); ++row) {
    for (size_t column = 0; column < art[row].size(); ++column) {
      // Other characters are skipped, not cleared, so dots already there show through.
      if (art[row][column] == '#') {
        Set(xDots + static_cast<int>(column), yLines + static_cast<int>(row));
      }
    }
  }
}

std::vector<uint8_t> DotImage::PackedRow(int yLines) const {
  std::vector<uint8_t> row(static_cast<size_t>((widthDots_ + 7) / 8), 0);
  for (int x = 0; x < widthDots_; ++x) {
    if (IsSet(x, yLines)) row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }
  return row;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the test after it catches a failed open, write or
  // flush alike.
  out.close();
  if (!out) {
    std::cerr << path << ": cannot be written\n";
    return false;
  }
  return true;
}

}  // namespace vellomir::resources
