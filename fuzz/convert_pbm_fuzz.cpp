// The converters' PBM reader (P4 and P1): a picture it takes must come back the same through
// the P4 writer, and goes onto a page as "convert IN.pbm OUT.pg1" puts it.
#include <cstdlib>
#include <string>
#include <vector>

#include "convert/design_pictures.h"
#include "files/pbm_files.h"

using namespace vellomir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Picture picture;
  std::string error;
  if (!DecodePbm(std::vector<uint8_t>(data, data + size), picture.bitmap, error)) return 0;
  Bitmap again;
  if (!DecodePbm(EncodePbm(picture.bitmap), again, error) ||
      again.widthDots != picture.bitmap.widthDots ||
      again.heightLines != picture.bitmap.heightLines) {
    std::abort();
  }
  for (int y = 0; y < again.heightLines; ++y) {
    for (int x = 0; x < again.widthDots; ++x) {
      if (again.Ink(x, y) != picture.bitmap.Ink(x, y)) std::abort();
    }
  }
  EncodePageFile(picture);
  return 0;
}
