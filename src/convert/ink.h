// Grey pictures made into ink: by a threshold, or with Floyd-Steinberg error diffusion for
// photographs. A pure black-and-white picture comes out the same either way.
#pragma once

#include "dots/picture.h"
#include "files/png_files.h"

namespace vellomir {

constexpr int kDefaultInkThreshold = 128;

enum class Shading : uint8_t { Threshold, Dither };

// A dot is ink when its grey level (0 black .. 255 white) is below `threshold` (1..255);
// dithering compares each level with its diffused error added.
Bitmap InkOf(const GreyImage& image, int threshold, Shading shading);

}  // namespace vellomir
