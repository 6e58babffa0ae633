/*
 * Loads a source into trimmed, numbered lines and supplies the parsing that the builders share:
 * words, numbers and blocks of text art. Load replaces whatever an earlier call left behind.
 * DirectiveWords and TakeArt report their own errors through Fail, whereas SplitWords and the
 * number parsers just return nothing and leave the message to the caller.
 */
#include "source_text.h"

#include <charconv>
#include <fstream>
#include <iostream>

namespace vellomir::resources {

bool SourceText::Load(const std::string& path) {
  path_ = path;
  lines_.clear();
  std::ifstream in(path);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  std::string text;
  // The count includes skipped lines, so messages give the line's true place in the file.
  for (int number = 1; std::getline(in, text); ++number) {
    // Files with CR LF line ends leave a '\r' here, which the blank and tab trimming below would
    // not remove.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == ';') continue;
    const size_t last = text.find_last_not_of(" \t");
    lines_.push_back({number, text.substr(first, last - first + 1)});
  }
  return true;
}

bool SourceText::Fail(int lineNumber, const std::string& message) const {
  std::cerr << path_ << ':' << lineNumber << ": " << message << '\n';
  return false;
}

bool IsArtLine(const std::string& text) {
  return !text.empty() && text.find_first_not_of(".#") == std::string::npos;
}

// Looks one line ahead and advances only onto art, so a caller's loop can simply step on
// afterwards. `index` must be valid on entry.
std::vector<std::string> TakeArt(const SourceText& source, size_t& index) {
  const std::vector<SourceLine>& lines = source.Lines();
  const int namingLine = lines[index].number;
  std::vector<std::string> art;
  while (index + 1 < lines.size() && IsArtLine(lines[index + 1].text)) {
    ++index;
    if (!art.empty() && lines[index].text.size() != art.front().size()) {
      source.Fail(lines[index].number, "art lines differ in width");
      return {};
    }
    art.push_back(lines[index].text);
  }
  if (art.empty()) source.Fail(namingLine, "art expected after this line");
  return art;
}

// A result holds at least one word, so callers may use front() unchecked.
std::optional<std::vector<std::string>> DirectiveWords(const SourceText& source,
                                                       const SourceLine& line) {
  auto words = SplitWords(line.text);
  if (!words || words->empty()) {
    source.Fail(line.number, "unreadable line");
    return std::nullopt;
  }
  return words;
}

// Quotes and ';' are special only where a word begins: a;b is one word, while a ;b gives just a.
// An empty pair of quotes yields an empty word.
std::optional<std::vector<std::string>> SplitWords(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    if (text[i] == ';') break;  // the rest of the line is a comment
    std::string word;
    if (text[i] == '"') {
      ++i;
      bool closed = false;
      while (i < text.size()) {
        const char c = text[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < text.size()) {
          word += text[i++];
        } else {
          word += c;
        }
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < text.size() && text[i] != ' ' && text[i] != '\t') word += text[i++];
    }
    words.push_back(word);
  }
  return words;
}

namespace {

// std::from_chars takes a minus but no plus, hence the skip. The whole word must be used up: 12x,
// an empty word and a value too big for int all give nothing.
std::optional<int> ParseInBase(const std::string& word, int base) {
  int value = 0;
  const char* end = word.data() + word.size();
  const char* begin = word.data();
  if (begin != end && *begin == '+') ++begin;
  const auto [stop, error] = std::from_chars(begin, end, value, base);
  if (error != std::errc() || stop != end || begin == end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> ParseNumber(const std::string& word) {
  return ParseInBase(word, 10);
}

std::optional<int> ParseHexByte(const std::string& word) {
  if (word.size() != 2) return std::nullopt;
  return ParseInBase(word, 16);
}

}  // namespace vellomir::resources
