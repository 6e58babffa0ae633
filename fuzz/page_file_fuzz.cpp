// Page files: the load command picks the file and reads it through the file layer piece by
// piece, and the converters read the same bytes at once. Where the converters take the file
// (its code reaches the page's end), both must give the same page, and the page written
// again must read back unchanged.
#include <cstdlib>
#include <vector>

#include "app/app.h"
#include "convert/design_pictures.h"
#include "design/design_commands.h"
#include "fuzz_machine.h"

using namespace vellomir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzMachine machine;
  machine.PutFile("FUZZ.PG1", data, size);
  machine.PutFile("FUZZ.PG2", data, size);
  machine.Type("Enter");  // the first design listed
  machine.RunStarted([](App& app) { LoadDesignCommand(app); });

  const std::vector<uint8_t> file(data, data + size);
  Picture picture;
  std::string error;
  if (!DecodePageFile(file, picture, error)) return 0;
  if (picture.bitmap.bits.size() != machine.app().page.bytes.size() ||
      !std::equal(picture.bitmap.bits.begin(), picture.bitmap.bits.end(),
                  machine.app().page.bytes.begin())) {
    std::abort();  // the program and the converters read the file differently
  }
  Picture again;
  if (!DecodePageFile(EncodePageFile(picture), again, error) ||
      again.bitmap.bits != picture.bitmap.bits || again.title != picture.title ||
      again.author != picture.author) {
    std::abort();
  }
  return 0;
}
