/*
 * Turns a grey image into a one-bit Bitmap of the same size, either dot by dot against the
 * threshold or by passing each dot's rounding error on to dots not yet visited. Both read the grey
 * levels as rows of widthDots bytes with no padding between them.
 */
#include "convert/ink.h"

#include <algorithm>
#include <vector>

namespace vellomir {
namespace {

constexpr int kWhite = 255;

Bitmap Thresholded(const GreyImage& image, int threshold) {
  Bitmap bitmap(image.widthDots, image.heightLines);
  const uint8_t* grey = image.grey.data();
  for (int y = 0; y < image.heightLines; ++y) {
    for (int x = 0; x < image.widthDots; ++x) {
      if (*grey++ < threshold) bitmap.SetInk(x, y);
    }
  }
  return bitmap;
}

// Each dot's error goes 7/16 right, 3/16 below left, 5/16 below, 1/16 below right.
Bitmap Dithered(const GreyImage& image, int threshold) {
  Bitmap bitmap(image.widthDots, image.heightLines);
  const int width = image.widthDots;
  // Errors in sixteenths, for this row and the next, one spare entry at each side.
  std::vector<int> here(size_t(width) + 2, 0);
  std::vector<int> below(size_t(width) + 2, 0);
  for (int y = 0; y < image.heightLines; ++y) {
    const uint8_t* grey = image.grey.data() + size_t(width) * size_t(y);
    for (int x = 0; x < width; ++x) {
      // Dot x's error is at x + 1 because of the spare entry on the left.
      const int level = grey[x] + here[size_t(x) + 1] / 16;
      const bool ink = level < threshold;
      if (ink) bitmap.SetInk(x, y);
      // With threshold 128, a level of 100 becomes ink with error 100; the right neighbour gets
      // 700 / 16 = 43, so another 100 there counts as 143 and stays white.
      const int error = level - (ink ? 0 : kWhite);
      here[size_t(x) + 2] += error * 7;
      below[size_t(x)] += error * 3;
      below[size_t(x) + 1] += error * 5;
      below[size_t(x) + 2] += error;
    }
    here.swap(below);
    // After the swap this holds the finished row's errors, which must not reach the row after
    // next.
    std::fill(below.begin(), below.end(), 0);
  }
  return bitmap;
}

}  // namespace

Bitmap InkOf(const GreyImage& image, int threshold, Shading shading) {
  return shading == Shading::Dither ? Dithered(image, threshold) : Thresholded(image, threshold);
}

}  // namespace vellomir
