// Fonts: the drive's own "default.chr", read unchecked at start-up and set by the text tool,
// then chosen again with F1 in the font editor (the checked read) and edited; the converters'
// specimen of the same bytes.
#include <string>
#include <vector>

#include "convert/font_specimen.h"
#include "fuzz_machine.h"

using namespace vellomir;

namespace {

constexpr char kKeys[] =
    "@menu Text "
    "\"Az ~}!\" Enter \"0\" Kp6 Kp3 Backspace Esc Esc "
    "@menu \"Font Editor\" "
    "F1 Enter \"A\" Down Right Enter F5 F6 Esc \"~\" Esc Enter Enter Esc";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    fuzz::FuzzMachine machine;
    machine.PutFile("default.chr", data, size);
    machine.Type(kKeys);
    machine.RunProgram();
  }
  std::vector<uint8_t> png;
  std::string error;
  FontSpecimenPng(std::vector<uint8_t>(data, data + size), png, error);
  return 0;
}
