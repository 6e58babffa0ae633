// A sheet for people to look at: a canvas of palette colours on which pictures are drawn
// enlarged, outlined and labelled with the platform's 8 x 8 characters, written as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dots/picture.h"

namespace vellomir {

enum SheetColour : uint8_t { kSheetPaper, kSheetInk, kSheetOutline, kSheetLabelPaper, kSheetFrame };
constexpr int kSheetGlyphDots = 8;

class Sheet {
 public:
  Sheet(int widthDots, int heightLines);

  // Whatever falls outside the sheet is not drawn.
  void Put(int x, int y, SheetColour colour);
  // Each ink dot of `bitmap` as a scale x scale square from (x, y) on.
  void Draw(const Bitmap& bitmap, int x, int y, int scale);
  // The outline with corners (x1, y1) and (x2, y2), both included.
  void Outline(int x1, int y1, int x2, int y2, SheetColour colour = kSheetOutline);
  // Red characters on pale cells, the first cell's top-left at (x, y).
  void Label(int x, int y, const std::string& text);

  std::vector<uint8_t> Png() const;

 private:
  int widthDots_;
  int heightLines_;
  std::vector<uint8_t> dots_;  // one palette index a dot
};

}  // namespace vellomir
