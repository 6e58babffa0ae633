/*
 * The shapes are counted first, since their number sets the size of the sheet, and then each is
 * drawn in a numbered frame. Counting and drawing both go by ShapeOffset, so every shape drawn
 * starts inside the file.
 */
#include "convert/library_sheet.h"

#include <algorithm>
#include <cstring>

#include "convert/sheet.h"
#include "symbols/shape_import.h"

namespace vellomir {
namespace {

constexpr int kScale = 2;
constexpr int kColumns = 8;
constexpr int kMarginDots = 8;
constexpr int kShapeWidthDots = 8 * kShapeWidthBytes;  // 88
// 2 * 88 + 2 + 8 = 186 dots: the doubled shape, its frame's two sides and the gap to the next.
constexpr int kCellWidth = kScale * kShapeWidthDots + 2 + kMarginDots;
constexpr int kCellHeight = kSheetGlyphDots + 2 + kScale * kShapeHeightLines + 2 + kMarginDots;
// More than this would make a sheet no one could look at; libraries hold far fewer.
constexpr int kMostShapes = 1000;

}  // namespace

bool LibrarySheetPng(const std::vector<uint8_t>& file, ShapeFormat format,
                     std::vector<uint8_t>& png, std::string& error) {
  int shapes = 0;
  while (shapes < kMostShapes && ShapeOffset(format, shapes) < file.size()) ++shapes;
  if (shapes == 0) {
    error = "the library holds no shape";
    return false;
  }
  const int rows = (shapes + kColumns - 1) / kColumns;
  // A library of fewer than 8 shapes gets a narrower sheet: 3 shapes make it 3 cells wide. Nine
  // shapes need 2 rows.
  Sheet sheet(2 * kMarginDots + std::min(shapes, kColumns) * kCellWidth,
              2 * kMarginDots + rows * kCellHeight);
  for (int number = 0; number < shapes; ++number) {
    Bitmap shape(kShapeWidthDots, kShapeHeightLines);
    const size_t offset = ShapeOffset(format, number);
    // The count above guarantees offset < file.size(), so the subtraction cannot wrap. What a
    // cut-off shape lacks stays blank.
    std::memcpy(shape.bits.data(), file.data() + offset,
                std::min(size_t(kShapeBytes), file.size() - offset));
    const int x = kMarginDots + number % kColumns * kCellWidth;
    const int y = kMarginDots + number / kColumns * kCellHeight;
    sheet.Label(x, y, std::to_string(number));
    const int frameTop = y + kSheetGlyphDots + 2;
    // The frame's right side is at x + 177, just past the 176 dots drawn from x + 1.
    sheet.Outline(x, frameTop, x + kScale * kShapeWidthDots + 1,
                  frameTop + kScale * kShapeHeightLines + 1, kSheetFrame);
    sheet.Draw(shape, x + 1, frameTop + 1, kScale);
  }
  png = sheet.Png();
  return true;
}

}  // namespace vellomir
