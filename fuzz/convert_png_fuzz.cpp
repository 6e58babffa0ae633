// The converters' PNG reader: the picture made into ink by a threshold and by dithering, then
// placed on a page as "convert IN.png OUT.pg1" does, and written as a PNG again.
//
// A few kilobytes of PNG can hold a picture of the reader's largest size, whose conversion
// (linear, but 64 M dots) takes seconds under the sanitizers. Such pictures are passed over
// unless the reader is to refuse them, so that the one-second limit finds loops, not size.
#include <cstring>
#include <string>
#include <vector>

#include "convert/design_pictures.h"
#include "convert/ink.h"
#include "files/png_files.h"

using namespace vellomir;

namespace {

constexpr int64_t kLargestFuzzedDots = 4 * 1024 * 1024;
constexpr size_t kPngSignatureBytes = 8;
constexpr size_t kHeaderEnd = kPngSignatureBytes + 8 + 13;  // length, "IHDR", its 13 bytes

uint32_t BigEndian32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// A picture larger than we fuzz, but small enough for the reader to take.
bool TooLargeToFuzz(const uint8_t* data, size_t size) {
  if (size < kHeaderEnd || std::memcmp(data + kPngSignatureBytes + 4, "IHDR", 4) != 0) {
    return false;
  }
  const uint64_t dots = uint64_t(BigEndian32(data + kPngSignatureBytes + 8)) *
                        uint64_t(BigEndian32(data + kPngSignatureBytes + 12));
  return dots > uint64_t(kLargestFuzzedDots) && dots <= uint64_t(kLargestPictureDots);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (TooLargeToFuzz(data, size)) return 0;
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
