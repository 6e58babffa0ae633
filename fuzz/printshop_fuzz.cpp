// PRINTSHOP graphics libraries (shapes back to back).
#include "shape_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vellomir::fuzz::ImportShapes(vellomir::ShapeFormat::PrintShop, data, size);
  return 0;
}
