// `vellomir print` on a mutated page or a mutated printer table. The first byte of the input
// chooses: its low nibble the model (12 and up: none named, so the settings file's), bit 4
// whether the rest is the printer table (with a page of the fixtures) or the page (with the
// built table), bit 5 --all-pages over the page and a copy as page 2, bits 6 and 7 the
// destination (the virtual printer's sheet, its PDF, or the raw bytes, which then go through
// a virtual printer). The resources are the built ones, but for printers.dat.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli/exit_status.h"
#include "command_words.h"
#include "fuzz_machine.h"
#include "printers/virtual_printer.h"

using namespace vellomir;

namespace {

namespace fs = std::filesystem;

constexpr int kModels = 12;
constexpr uint8_t kTableMutated = 0x10;
constexpr uint8_t kAllPages = 0x20;
constexpr char kTable[] = "printers.dat";

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The built resources in the drive's "res" folder, as links, but for the printer table.
std::string Resources(const std::string& drive, std::string_view table) {
  const fs::path folder = fs::path(drive) / "res";
  fs::create_directory(folder);
  for (const auto& entry : fs::directory_iterator(fuzz::BuiltResources())) {
    if (entry.path().filename() != kTable) {
      fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
  }
  fuzz::WriteFile((folder / kTable).string(), table);
  return folder.string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string drive = fuzz::EmptyDrive().string();
  const uint8_t choice = data[0];
  const std::string_view rest = fuzz::Text(data + 1, size - 1);
  const bool tableMutated = choice & kTableMutated;
  static const std::string builtTable = ReadWhole(fs::path(fuzz::BuiltResources()) / kTable);
  static const std::string fixturePage =
      ReadWhole(VELLOMIR_FIXTURES_DIR "/design/ink_across_stretches.pg1");

  const std::string page = drive + "/PAGE.PG1";
  fuzz::WriteFile(page, tableMutated ? std::string_view(fixturePage) : rest);
  if (choice & kAllPages) fs::copy_file(page, drive + "/PAGE.PG2");
  std::vector<std::string> words{"print", page, "--resources",
                                 Resources(drive, tableMutated ? rest : builtTable)};
  if ((choice & 0x0f) < kModels) words.insert(words.end(), {"--model", std::to_string(choice & 0x0f)});
  if (choice & kAllPages) words.emplace_back("--all-pages");
  const std::string printed = drive + "/printed.prn";
  switch (choice >> 6) {
    case 0: words.insert(words.end(), {"--printer", "pdf:" + drive}); break;
    case 1: words.insert(words.end(), {"--printer", "file:" + printed}); break;
    default: words.insert(words.end(), {"--printer", "image:" + drive}); break;
  }
  const int status = fuzz::RunVellomir(words);
  if (status != kExitDone && status != kExitFailed && status != kExitBadUsage) std::abort();
  if (fs::exists(printed)) {
    const std::string bytes = ReadWhole(printed);
    VirtualPrinter printer;
    printer.Take(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    printer.HeightPixels();
  }
  return 0;
}
