// `vellomir font-import` on a face FreeType reads (TrueType, BDF, PCF): the first byte of the
// input chooses the size (1 to 40) and --wide (its top bit), the second the face's extension;
// the rest is the face. An import that succeeds must have written a font file the converters
// read; one that fails must leave no file.
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "cli/exit_status.h"
#include "command_words.h"
#include "fuzz_machine.h"

using namespace vellomir;

namespace {

constexpr int kLargestSize = 40;
constexpr uint8_t kWide = 0x80;
constexpr const char* kExtensions[] = {"ttf", "bdf", "pcf", "otf"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string drive = fuzz::EmptyDrive().string();
  const uint8_t choice = data[0];
  const std::string face = drive + "/face." + kExtensions[data[1] % std::size(kExtensions)];
  const std::string font = drive + "/FACE.CHR";
  fuzz::WriteFile(face, fuzz::Text(data + 2, size - 2));

  std::vector<std::string> words{"font-import", face, "--size",
                                 std::to_string((choice & ~kWide) % kLargestSize + 1), "-o", font};
  if (choice & kWide) words.emplace_back("--wide");
  const int status = fuzz::RunVellomir(words);
  if (status == kExitDone) {
    if (fuzz::RunVellomir({"convert", font, drive + "/specimen.png"}) != kExitDone) std::abort();
  } else if (status != kExitBadUsage || std::filesystem::exists(font)) {
    std::abort();
  }
  return 0;
}
