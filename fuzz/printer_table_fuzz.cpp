// The printer table "printers.dat" on the drive, found before the built one: read at start-up
// for the model the settings file's first byte names (here the input's first byte), its
// strings then sent around every band of the print job.
#include "fuzz_machine.h"
#include "print_run.h"

using namespace vellomir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzMachine machine;
  machine.PutFile("printers.dat", data, size);
  machine.PutFile("vellomir.cfg", data, size == 0 ? 0 : 1);
  fuzz::PrintAndInterpret(machine);
  return 0;
}
