/*
 * Turns the words of a font-import command line into one font file. The parser's callbacks fill an
 * ImportRequest, RunFontImport checks that it is complete, and ImportFont builds the font's bytes
 * in memory before ReplaceFile writes them. The output is therefore not touched until the import
 * has succeeded. Refused input ends with kExitBadUsage, and only a failed write gives kExitFailed.
 */
#include "cli/font_import_command.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_parser.h"
#include "cli/exit_status.h"
#include "convert/font_import.h"
#include "files/replace_file.h"
#include "fonts/font_layout.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;

constexpr char kCommand[] = "vellomir font-import";

constexpr char kAbout[] =
    "Makes a font file from a TrueType, OpenType, BDF or PCF font: codes 32..126 rendered\n"
    "monochrome with hinting at N lines (1..40; a bitmap font needs a size of exactly N),\n"
    "the cell as high as the font and as wide as its widest glyph, each advance from the\n"
    "font, grown where a glyph's ink would reach past it (the text tool clears each cell\n"
    "before it sets the glyph). Codes are looked up in Unicode, else in the font's own\n"
    "encoding where 32..126 are ASCII (ISO8859-*, KOI8-R...); codes the font lacks are\n"
    "blank.\n";

constexpr char kExitStatus[] =
    "Exit status: 0 made, 1 the output could not be written, 2 a bad option; and 2 for a\n"
    "cell over 40 x 40 dots (the largest size that fits is named), a font with none of\n"
    "the codes, a file that is no font and an output that is the font itself.\n";

// Zero lines and an empty output path mean that the option was not given; RunFontImport tests for
// both. The font's path is no option and comes from the remaining words.
struct ImportRequest {
  std::string fontPath;
  std::string outputPath;
  int sizeLines = 0;
  Dots dots = Dots::Square;
};

// The callbacks keep a reference to `request`, so it must outlive the parser. Each value callback
// returns an empty string to accept the value, or the message that refuses it.
void AddOptions(CommandParser& parser, ImportRequest& request) {
  parser.AddValue("--size", "N", "the height in lines, 1 to 40",
                  [&request](const std::string& value) {
                    int64_t lines = 0;
                    if (!ReadWholeNumber(value, kMinCellDots, kMaxCellDots, lines))
                      return std::string("--size takes 1 to 40 lines");
                    // The range check comes first, so narrowing from 64 bits loses nothing.
                    request.sizeLines = int(lines);
                    return std::string();
                  });
  parser.AddFlag("--wide",
                 "every dot two dots wide, as the default font is drawn: the\n"
                 "page's dots are about twice as tall as wide, so the letters\n"
                 "keep the font's proportions",
                 [&request] { request.dots = Dots::DoubledAcross; });
  parser.AddValue("-o,--output", "NAME.CHR", "the font file to write",
                  [&request](const std::string& value) {
                    request.outputPath = value;
                    return std::string();
                  });
}

// For faults found after the command line itself was accepted: the message names the file and the
// status is still that of bad usage.
int Refuse(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kCommand, message.c_str());
  return kExitBadUsage;
}

}  // namespace

int RunFontImport(int argc, const char* const* argv) {
  ImportRequest request;
  CommandParser parser(kCommand,
                       {std::string(kCommand) + " " + std::string(kFontImportSubcommand.synopsis)},
                       kAbout, kExitStatus);
  AddOptions(parser, request);
  std::vector<std::string> fonts;
  // A status here means the parser has already settled the run, so it is passed on as it is.
  // Otherwise `fonts` holds the words that are not options.
  if (const std::optional<int> status = parser.ParseOrFinish(argc, argv, fonts)) return *status;
  if (fonts.empty()) return parser.Refuse("which font? (FONT --size N -o NAME.CHR)");
  if (fonts.size() > 1) return parser.Refuse("one font at a time");
  if (request.sizeLines == 0) return parser.Refuse("--size N is needed");
  if (request.outputPath.empty()) return parser.Refuse("-o NAME.CHR is needed");
  request.fontPath = fonts.front();
  // Must come before the import and the write, since the output replaces whatever stands at its
  // path.
  if (SameFile(request.fontPath, request.outputPath)) {
    return Refuse(request.outputPath + " is the font itself; it is never overwritten");
  }
  // FreeType would wait on a pipe for ever, and read a device to no end.
  if (std::error_code error;
      fs::exists(request.fontPath, error) && !fs::is_regular_file(request.fontPath, error)) {
    // A missing file passes this test, because `exists` is false for it, and is left for
    // ImportFont to report.
    return Refuse(request.fontPath + ": not a font file (a pipe, a device or a folder)");
  }
  ImportedFont font;
  std::string message;
  // Any result but Made ends with status 2, with the reason ImportFont put in `message`.
  if (ImportFont(request.fontPath, request.sizeLines, request.dots, font, message) !=
      FontImport::Made) {
    return Refuse(request.fontPath + ": " + message);
  }
  if (std::string why; !ReplaceFile(request.outputPath, font.bytes, why)) {
    std::fprintf(stderr, "%s: %s: %s\n", kCommand, request.outputPath.c_str(), why.c_str());
    return kExitFailed;
  }
  // Reached only once the file is written, so the summary on the standard output also tells of
  // success.
  std::printf("%s: %d x %d dots, %zu bytes, %d of the codes 32..126 blank (not in the font)\n",
              request.outputPath.c_str(), font.hSize, font.vSize, font.bytes.size(),
              font.missingCodes);
  return kExitDone;
}

}  // namespace vellomir
