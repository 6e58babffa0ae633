// Templates: the drive's own "default.sym", read at start-up, then the symbol picker walked
// over its symbols, one taken and placed, F1 choosing the file again, and the template editor
// on a symbol; the converters' reading of the same bytes, and of them as a list of boxes.
#include <memory>
#include <string>
#include <vector>

#include "convert/template_pictures.h"
#include "fuzz_machine.h"
#include "symbols/template.h"

using namespace vellomir;

namespace {

constexpr char kKeys[] =
    "Enter Right Right Right Left Down Up Right Enter Kp6 Kp2 F5 Kp6 Enter "  // place one
    "Enter F1 Enter Left Left Enter Enter "                                    // another file
    "Enter Esc Esc "
    "@menu Templates "
    "F2 Right Right Right Enter Down Down Enter Esc F2 Left Enter Enter Esc Esc Esc";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    fuzz::FuzzMachine machine;
    machine.PutFile("default.sym", data, size);
    machine.Type(kKeys);
    machine.RunProgram();
  }

  const std::vector<uint8_t> file(data, data + size);
  auto symbols = std::make_unique<Template>();
  std::string error;
  if (DecodeTemplateFile(file, *symbols, error)) {
    TemplatePicture(*symbols);
    TemplateSheetPng(*symbols);
    BoxesText(*symbols);
  }
  std::vector<Box> boxes;
  if (ParseBoxes(std::string(file.begin(), file.end()), boxes, error)) {
    EncodeTemplateFile(Bitmap(496, 128), boxes);
  }
  return 0;
}
