/*
 * Splits fuzz input into a first line and words, and runs word lists through RunCommandLine within
 * the same process.
 */
#include "command_words.h"

#include <cstdlib>
#include <fstream>

#include "cli/command_line.h"

namespace vellomir::fuzz {

Lines SplitFirstLine(std::string_view input) {
  const size_t end = input.find('\n');
  // Without a newline the whole input is the first line; both parts are views into the caller's
  // bytes, which must outlive them.
  if (end == std::string_view::npos) return {input, {}};
  return {input.substr(0, end), input.substr(end + 1)};
}

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t begin = line.find_first_not_of(" \t\r", at);
    if (begin == std::string_view::npos) break;
    // The last word may end the line, so npos is cut to its length: in "a bc" the second word runs
    // from 2 to 4.
    const size_t end = std::min(line.find_first_of(" \t\r", begin), line.size());
    words.emplace_back(line.substr(begin, end - begin));
    at = end;
  }
  return words;
}

std::string BuiltResources() { return VELLOMIR_RESOURCE_BUILD_DIR; }

int RunVellomir(const std::vector<std::string>& words) {
  std::vector<std::string> line{"vellomir"};
  line.insert(line.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& word : line) argv.push_back(word.data());
  // The closing null is not counted in the size passed below.
  argv.push_back(nullptr);
  return RunCommandLine(static_cast<int>(line.size()), argv.data(), nullptr);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open ends here too, as the stream stays failed.
  if (!out) std::abort();
}

}  // namespace vellomir::fuzz
