// Reading the reviewable resource sources: line-oriented text files in which a line whose
// first non-blank character is ';' is a comment, blank lines are skipped, directive lines are
// words separated by blanks ("quoted text" is one word), and text-art lines are made of '.'
// (no dot) and '#' (a dot) only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vellomir::resources {

struct SourceLine {
  int number = 0;  // 1-based, for messages
  std::string text;
};

// The meaningful lines of one source file, and the place to report what is wrong with them.
class SourceText {
 public:
  // Reads the file; false (with a message on stderr) if it cannot be read.
  bool Load(const std::string& path);

  const std::vector<SourceLine>& Lines() const { return lines_; }
  const std::string& Path() const { return path_; }

  // Writes "path:line: message" to stderr and returns false, so callers can `return Fail(...)`.
  bool Fail(int lineNumber, const std::string& message) const;

 private:
  std::string path_;
  std::vector<SourceLine> lines_;
};

// True if the line is text art: only '.' and '#', at least one of them.
bool IsArtLine(const std::string& text);

// The art lines that follow lines[index] (the line naming the art), all of one width;
// `index` is left on the last of them. Empty, with a message, if there are none or their
// widths differ.
std::vector<std::string> TakeArt(const SourceText& source, size_t& index);

// Splits a directive line into words; a word in double quotes keeps its blanks (a backslash
// takes the next character as it is), and a ';' outside quotes starts a comment. Returns nothing if
// a quote is left open.
std::optional<std::vector<std::string>> SplitWords(const std::string& text);

// The words of a directive line, or nothing (with "unreadable line" reported) for a line that
// does not split or holds no word.
std::optional<std::vector<std::string>> DirectiveWords(const SourceText& source,
                                                       const SourceLine& line);

// Whole-word number parsing: decimal, or hexadecimal with `hex` (no prefix needed).
std::optional<int> ParseNumber(const std::string& word);
std::optional<int> ParseHexByte(const std::string& word);

}  // namespace vellomir::resources
