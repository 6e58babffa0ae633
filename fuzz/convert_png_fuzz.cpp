// The converters' PNG reader: the picture made into ink by a threshold and by dithering, then
// placed on a page as "convert IN.png OUT.pg1" does, and written as a PNG again.
#include <string>
#include <vector>

#include "convert/design_pictures.h"
#include "convert/ink.h"
#include "convert/png_files.h"

using namespace vellomir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GreyImage image;
  std::string error;
  if (!DecodePng(std::vector<uint8_t>(data, data + size), image, error)) return 0;
  const int threshold = size > 0 ? data[size - 1] + 1 : kDefaultInkThreshold;
  Picture picture;
  picture.title = image.title;
  picture.author = image.author;
  picture.bitmap = InkOf(image, threshold, Shading::Dither);
  picture.bitmap = InkOf(image, threshold, Shading::Threshold);
  EncodePageFile(picture);
  std::vector<uint8_t> png;
  EncodePng(picture, png);
  return 0;
}
