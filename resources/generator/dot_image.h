// A one-bit picture being put together by the generator, one byte per dot while it is drawn,
// packed into rows of bytes (bit 7 the leftmost dot, a set bit a dot) when it is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellomir::resources {

class DotImage {
 public:
  DotImage(int widthDots, int heightLines);

  int WidthDots() const { return widthDots_; }
  int HeightLines() const { return heightLines_; }
  bool Contains(int xDots, int yLines) const;

  // Dots outside the picture are ignored when set and read as clear.
  void Set(int xDots, int yLines);
  bool IsSet(int xDots, int yLines) const;

  // A straight line, both ends included, and the outline of a rectangle with corners (x1, y1)
  // and (x2, y2).
  void DrawLine(int x1, int y1, int x2, int y2);
  void DrawBox(int x1, int y1, int x2, int y2);

  // Copies a text-art block ('#' a dot) with its top-left corner at (x, y).
  void Paste(const std::vector<std::string>& art, int xDots, int yLines);

  // Row y as bytes, bit 7 of byte 0 the leftmost dot; the last byte is padded with clear dots.
  std::vector<uint8_t> PackedRow(int yLines) const;

 private:
  int widthDots_;
  int heightLines_;
  std::vector<uint8_t> dots_;
};

// Writes the bytes to the file; false (with a message on stderr) if that fails.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace vellomir::resources
