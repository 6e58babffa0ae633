/*
 * Turns the help source into rows of fixed length. A first pass checks the directives and gathers
 * the text by page; a second, reached only when the page count is right, lays the pages out in
 * source order. The first fault is reported and ends the build with nothing, so no partial file
 * comes out.
 */
#include "help_pages.h"

#include <string>

namespace vellomir::resources {

namespace {

// What the prompt rows show as written: the program's text output ends a text at '$'.
bool Showable(const std::string& text) {
  for (char c : text) {
    if (c < ' ' || c > '~' || c == '$') return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildHelp(const SourceText& source) {
  std::vector<std::vector<std::string>> pages;
  for (const SourceLine& line : source.Lines()) {
    const auto words = DirectiveWords(source, line);
    if (!words) return std::nullopt;
    const std::string& keyword = words->front();
    if (keyword == "page" && words->size() == 2) {
      pages.emplace_back();
      continue;
    }
    // The test for an empty list also protects pages.back() below, which needs at least one page.
    if (keyword != "line" || words->size() != 2 || pages.empty()) {
      source.Fail(line.number, "expected page \"NAME\" or line \"text\" after a page");
      return std::nullopt;
    }
    const std::string& text = (*words)[1];
    if (pages.back().size() == kHelpRows) {
      source.Fail(line.number, "a page has at most three lines");
      return std::nullopt;
    }
    if (text.size() > kHelpRowChars) {
      source.Fail(line.number, "a line has at most 61 characters, this one " +
                                   std::to_string(text.size()));
      return std::nullopt;
    }
    if (!Showable(text)) {
      source.Fail(line.number, "only printable ASCII, and no '$'");
      return std::nullopt;
    }
    pages.back().push_back(text);
  }
  if (pages.size() != kHelpPageCount) {
    source.Fail(0, "the help needs exactly 17 pages: the 16 menu rows, then the keys");
    return std::nullopt;
  }
  std::vector<uint8_t> file;
  for (const auto& page : pages) {
    // A page with one line still gives three rows: the two absent ones start as empty strings and
    // become 61 blanks each.
    for (int row = 0; row < kHelpRows; ++row) {
      std::string text = row < int(page.size()) ? page[size_t(row)] : std::string();
      text.resize(kHelpRowChars, ' ');
      file.insert(file.end(), text.begin(), text.end());
    }
  }
  return file;
}

}  // namespace vellomir::resources
