// make_resources SOURCE_DIR OUTPUT_DIR: turns the reviewable resource sources into the
// program's binary resource files.
#include <cstdint>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "default_font.h"
#include "default_template.h"
#include "dot_image.h"
#include "help_pages.h"
#include "printer_table.h"
#include "ruler_pictures.h"
#include "screen_picture.h"
#include "source_text.h"
#include "title_figures.h"

namespace vellomir::resources {
namespace {

constexpr int kTitleFileBytes = 3034;
constexpr int kFontFileBytes = 7702;
// The header and twelve records of three 8-byte fields: 32 + 12 x 24 = 320.
constexpr int kPrinterFileBytes = 320;
// 17 pages x 3 rows x 61 characters = 3,111 bytes.
constexpr int kHelpFileBytes = kHelpPageCount * kHelpRows * kHelpRowChars;

using Builder = std::function<std::optional<std::vector<uint8_t>>(const SourceText&)>;

// One source that makes one output file of a known size; the rulers stay out of this table because
// their single source yields several files.
struct Product {
  const char* sourceName;
  const char* fileName;
  size_t fileBytes;
  Builder build;
};

// The size is compared before the file is opened for writing, so a result of the wrong length is
// reported and nothing is written for it.
bool WriteChecked(const std::string& path, const std::vector<uint8_t>& bytes, size_t expected) {
  if (bytes.size() != expected) {
    std::cerr << path << ": made " << bytes.size() << " bytes, " << expected << " expected\n";
    return false;
  }
  return WriteFile(path, bytes);
}

bool Run(const std::string& sourceDir, const std::string& outputDir) {
  const Product products[] = {
      {"title.txt", "title.scr", kTitleFileBytes, BuildTitle},
      {"screen.txt", "screen.scr", kScreenFileBytes, BuildScreen},
      {"font.txt", "default.chr", kFontFileBytes, BuildFont},
      {"symbols.txt", "default.sym", kTemplateFileBytes, BuildTemplate},
      {"printers.txt", "printers.dat", kPrinterFileBytes, BuildPrinterTable},
      {"help.txt", "help.dat", kHelpFileBytes, BuildHelp},
  };
  bool ok = true;
  // A failed source does not end the loop: the others are still built, and one run reports the
  // faults of several sources.
  for (const Product& product : products) {
    SourceText source;
    if (!source.Load(sourceDir + "/" + product.sourceName)) {
      ok = false;
      continue;
    }
    const auto bytes = product.build(source);
    // The order matters: bytes is tested before it is dereferenced, and ok comes last so that an
    // earlier failure does not short-circuit this write.
    ok = bytes && WriteChecked(outputDir + "/" + product.fileName, *bytes, product.fileBytes) && ok;
  }

  SourceText rulerSource;
  if (!rulerSource.Load(sourceDir + "/rulers.txt")) return false;
  const auto rulers = BuildRulers(rulerSource);
  if (!rulers) return false;
  for (const RulerFile& ruler : *rulers) {
    ok = WriteChecked(outputDir + "/" + ruler.fileName, ruler.bytes, kRulerFileBytes) && ok;
  }
  return ok;
}

}  // namespace
}  // namespace vellomir::resources

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_resources SOURCE_DIR OUTPUT_DIR\n";
    return 2;
  }
  // The exit status is 0 only if everything was built and written, 1 if anything failed; 2 is kept
  // for wrong usage.
  return vellomir::resources::Run(argv[1], argv[2]) ? 0 : 1;
}
