// The converters' MacPaint reader, wrapped or bare: a picture it takes must come back the
// same through the MacPaint writer, and goes onto a page as "convert IN.mac OUT.pg1" puts it.
#include <cstdlib>
#include <string>
#include <vector>

#include "convert/design_pictures.h"

using namespace vellomir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Picture picture;
  std::string error;
  if (!DecodeMacPaintFile(std::vector<uint8_t>(data, data + size), "FUZZ", picture, error)) {
    return 0;
  }
  Picture again;
  if (!DecodeMacPaintFile(EncodeMacPaintFile(picture, "FUZZ"), "FUZZ", again, error) ||
      again.bitmap.bits != picture.bitmap.bits) {
    std::abort();
  }
  EncodePageFile(picture);
  return 0;
}
