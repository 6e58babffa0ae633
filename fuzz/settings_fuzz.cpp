// The settings file "vellomir.cfg" on the drive: read at start-up for the printer index, which
// chooses the printer table's record that the print command then uses.
#include "fuzz_machine.h"
#include "print_run.h"

using namespace vellomir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzMachine machine;
  machine.PutFile("vellomir.cfg", data, size);
  fuzz::PrintAndInterpret(machine);
  return 0;
}
