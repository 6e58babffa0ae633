/*
 * Runs pdfinfo, pdftoppm and qpdf through the shell and turns what they print, write or return
 * into page sizes, bitmaps and a yes or no. PageDotsOnSheets runs no tool: it looks up each dot of
 * a page buffer in bitmaps made earlier. Those must be rasterised at the default resolutions,
 * because the lookup counts on six picture dots per printer dot both ways.
 */
#include "pdf_sheets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "files/pbm_files.h"

namespace vellomir::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kMarginColumns = 30;  // a quarter inch at 120 columns per inch
constexpr int kWrongDotsShown = 5;

// Makes one shell word of the text. A quote inside closes the word, adds an escaped quote and
// reopens it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The exit status is dropped, so a command that fails without output gives the same empty string
// as a pipe that did not open.
std::string CommandOutput(const std::string& command) {
  std::string output;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  ::pclose(pipe);
  return output;
}

}  // namespace

std::vector<PdfPageSize> PdfPageSizes(const std::string& pdf) {
  std::vector<PdfPageSize> sizes;
  std::istringstream lines(CommandOutput("pdfinfo -box -f 1 -l 9999 " + Quoted(pdf) + " 2>/dev/null"));
  // "Page    2 MediaBox:     0.00     0.00   612.00   792.00"
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find("MediaBox:");
    if (!line.starts_with("Page") || at == std::string::npos) continue;
    std::istringstream box(line.substr(at + 9));
    double left = 0, bottom = 0, right = 0, top = 0;
    // The box holds two corners, not a size: 0 0 612 792 gives 612 x 792 points. A line without
    // four numbers adds no page.
    if (box >> left >> bottom >> right >> top) sizes.push_back({right - left, top - bottom});
  }
  return sizes;
}

std::vector<Bitmap> RasterisedPdf(const std::string& pdf, int dotsPerInchAcross,
                                  int dotsPerInchDown) {
  std::vector<Bitmap> pages;
  const fs::path folder = fs::path(pdf).parent_path() / (fs::path(pdf).stem().string() + "-pages");
  std::error_code ignored;
  // Pictures left by an earlier run would be read back as pages of this one.
  fs::remove_all(folder, ignored);
  fs::create_directories(folder, ignored);
  const std::string command = "pdftoppm -mono -aa no -aaVector no -rx " +
                              std::to_string(dotsPerInchAcross) + " -ry " +
                              std::to_string(dotsPerInchDown) + " " + Quoted(pdf) + " " +
                              Quoted((folder / "page").string()) + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) return pages;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  // A directory is listed in no set order, while a picture's index here must be its page number
  // less one.
  std::sort(files.begin(), files.end());  // page-01.pbm, page-02.pbm, ...
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    Bitmap page;
    std::string error;
    // One unreadable picture empties the whole result, since leaving it out would shift the pages
    // after it.
    if (!DecodePbm(bytes, page, error)) return {};
    pages.push_back(std::move(page));
  }
  return pages;
}

bool QpdfChecks(const std::string& pdf) {
  return std::system(("qpdf --check " + Quoted(pdf) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string PageDotsOnSheets(const PageBuffer& page, const std::vector<Bitmap>& sheets,
                             int linesPerSheet) {
  std::ostringstream wrong;
  int count = 0;
  for (int y = 0; y < kPageHeightLines && count < kWrongDotsShown; ++y) {
    const size_t sheet = size_t(y / linesPerSheet);
    const int down = SheetDotDown(y % linesPerSheet);
    for (int x = 0; x < kPageWidthDots && count < kWrongDotsShown; ++x) {
      const bool ink = (page.Line(y)[x / 8] >> (7 - x % 8)) & 1;
      const int across = SheetDotAcross(kMarginColumns + x);
      // The sheet index is tested before it is used. A place beyond the sheets or past a picture's
      // edge counts as unprinted, so ink there is reported missing and a blank dot is right.
      const bool printed = sheet < sheets.size() && across < sheets[sheet].widthDots &&
                           down < sheets[sheet].heightLines && sheets[sheet].Ink(across, down);
      if (printed == ink) continue;
      wrong << "dot " << x << "," << y << (ink ? " missing" : " extra") << " on sheet "
            << sheet + 1 << "\n";
      ++count;
    }
  }
  // A blank page matches even a picture without dots, so that case needs its own check.
  if (count == 0) {
    for (const Bitmap& sheet : sheets) {
      if (sheet.widthDots == 0) return "an empty sheet\n";
    }
  }
  return wrong.str();
}

}  // namespace vellomir::testing
