#include "cli/font_import_command.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "fonts/font_layout.h"
#include "cli/exit_status.h"
#include "convert/font_import.h"
#include "files/replace_file.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;

constexpr char kHelpWanted[] = "help";

struct ImportRequest {
  std::string fontPath;
  std::string outputPath;
  int sizeLines = 0;
  Dots dots = Dots::Square;
};

int Refuse(const std::string& message) {
  std::fprintf(stderr, "vellomir %s: %s\n", kFontImportCommand, message.c_str());
  return kExitBadUsage;
}

bool ParseSize(std::string_view text, int& size) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  return error == std::errc() && end == text.data() + text.size() && IsCellSize(size);
}

// Empty on success, else what is wrong.
std::string ParseRequest(int argc, const char* const* argv, ImportRequest& request) {
  for (int i = 0; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--help" || word == "-h") return kHelpWanted;
    const bool takesValue = word == "--size" || word == "-o" || word == "--output";
    if (takesValue && i + 1 >= argc) return std::string(word) + " needs a value";
    if (word == "--size") {
      if (!ParseSize(argv[++i], request.sizeLines)) return "--size takes 1 to 40 lines";
    } else if (word == "--wide") {
      request.dots = Dots::DoubledAcross;
    } else if (word == "-o" || word == "--output") {
      request.outputPath = argv[++i];
    } else if (!word.empty() && word[0] == '-') {
      return "unknown option " + std::string(word);
    } else if (request.fontPath.empty()) {
      request.fontPath = word;
    } else {
      return "one font at a time";
    }
  }
  if (request.fontPath.empty()) return "which font? (FONT --size N -o NAME.CHR)";
  if (request.sizeLines == 0) return "--size N is needed";
  if (request.outputPath.empty()) return "-o NAME.CHR is needed";
  return {};
}

}  // namespace

int RunFontImport(int argc, const char* const* argv) {
  ImportRequest request;
  if (const std::string fault = ParseRequest(argc, argv, request); !fault.empty()) {
    if (fault == kHelpWanted) {
      std::fputs(FontImportUsage().c_str(), stdout);
      return kExitDone;
    }
    return Refuse(fault + "\nTry 'vellomir font-import --help'.");
  }
  if (SameFile(request.fontPath, request.outputPath)) {
    return Refuse(request.outputPath + " is the font itself; it is never overwritten");
  }
  // FreeType would wait on a pipe for ever, and read a device to no end.
  if (std::error_code error; fs::exists(request.fontPath, error) &&
                             !fs::is_regular_file(request.fontPath, error)) {
    return Refuse(request.fontPath + ": not a font file (a pipe, a device or a folder)");
  }
  ImportedFont font;
  std::string message;
  if (ImportFont(request.fontPath, request.sizeLines, request.dots, font, message) !=
      FontImport::Made) {
    return Refuse(request.fontPath + ": " + message);
  }
  if (std::string why; !ReplaceFile(request.outputPath, font.bytes, why)) {
    std::fprintf(stderr, "vellomir %s: could not write %s: %s\n", kFontImportCommand,
                 request.outputPath.c_str(), why.c_str());
    return kExitFailed;
  }
  std::printf("%s: %d x %d dots, %zu bytes, %d of the codes 32..126 blank (not in the font)\n",
              request.outputPath.c_str(), font.hSize, font.vSize, font.bytes.size(),
              font.missingCodes);
  return kExitDone;
}

std::string FontImportUsage() {
  return "Usage: vellomir font-import FONT --size N [--wide] -o NAME.CHR\n"
         "\n"
         "Makes a font file from a TrueType, OpenType, BDF or PCF font: codes 32..126 rendered\n"
         "monochrome with hinting at N lines (1..40; a bitmap font needs a size of exactly N),\n"
         "the cell as high as the font and as wide as its widest glyph, each advance from the\n"
         "font, grown where a glyph's ink would reach past it (the text tool clears each cell\n"
         "before it sets the glyph). Codes are looked up in Unicode, else in the font's own\n"
         "encoding where 32..126 are ASCII (ISO8859-*, KOI8-R...); codes the font lacks are\n"
         "blank. A cell over 40 x 40 dots (the largest size that fits is named), a font with\n"
         "none of the codes, a file that is no font and an output that is the font itself are\n"
         "refused with status 2.\n"
         "\n"
         "--wide makes every dot two dots wide, as the default font is drawn: the page's dots\n"
         "are about twice as tall as wide, so the letters keep the font's proportions.\n";
}

}  // namespace vellomir
