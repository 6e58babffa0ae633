// PRINTMASTER graphics libraries (a 4-byte head, 5 bytes between shapes).
#include "shape_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vellomir::fuzz::ImportShapes(vellomir::ShapeFormat::PrintMaster, data, size);
  return 0;
}
