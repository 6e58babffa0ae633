// MacPaint pictures, wrapped in MacBinary or bare: the main menu's picture import picks the
// file and decodes it into the page.
#include "fuzz_machine.h"

using namespace vellomir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzMachine machine;
  machine.PutFile("FUZZ.MAC", data, size);
  machine.Type(
      "Down Down Down Down Down Down Down Down Down Down Down Down Down Enter Enter "
      "Enter Enter");
  machine.RunProgram();
  return 0;
}
