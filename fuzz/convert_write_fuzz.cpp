// `vellomir convert` writing every kind it writes: the first byte of the input chooses the
// input's kind (its low bits), --dither (bit 3) and --boxes for the template (bit 4); the rest is
// the input. The input is converted to a page, a PNG, a PBM, a MacPaint picture, a template (with
// its boxes file) and a PDF; each output that was written must convert on to a PBM, and an
// output refused must leave no file.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/exit_status.h"
#include "command_words.h"
#include "fuzz_machine.h"

using namespace vellomir;

namespace {

namespace fs = std::filesystem;

constexpr const char* kInputs[] = {"pg1", "png", "pbm", "mac", "sym", "chr", "pnt", "pg2"};
constexpr const char* kOutputs[] = {"pg1", "png", "pbm", "mac", "sym", "pdf"};
constexpr uint8_t kDither = 0x08;
constexpr uint8_t kBoxes = 0x10;
// What an output read back becomes: a PBM, but for a PBM itself.
constexpr char kReadBack[] = "back.pbm";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string drive = fuzz::EmptyDrive().string();
  const uint8_t choice = data[0];
  const std::string in = drive + "/INPUT." + kInputs[choice & 7];
  fuzz::WriteFile(in, fuzz::Text(data + 1, size - 1));

  for (const char* kind : kOutputs) {
    const std::string out = drive + "/OUTPUT." + kind;
    std::vector<std::string> words{"convert", in, out, "--resources", fuzz::BuiltResources()};
    if (choice & kDither) words.emplace_back("--dither");
    if ((choice & kBoxes) && std::string_view(kind) == "sym") {
      words.insert(words.end(), {"--boxes", drive + "/OUTPUT.BOX"});
    }
    const int status = fuzz::RunVellomir(words);
    if (status == kExitDone) {
      if (!fs::exists(out)) std::abort();
      const std::string back = std::string_view(kind) == "pbm" ? "back.png" : kReadBack;
      const bool readable = std::string_view(kind) != "pdf";  // a PDF is only written
      if (readable && fuzz::RunVellomir({"convert", out, drive + "/" + back}) != kExitDone) {
        std::abort();
      }
    } else if (status != kExitBadUsage && status != kExitFailed) {
      std::abort();
    } else if (fs::exists(out)) {
      std::abort();
    }
    fs::remove(out);
  }
  return 0;
}
