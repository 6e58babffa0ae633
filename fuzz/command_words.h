// What the targets of the command line share: the input split into its first line and the
// rest, the built resources, and a subcommand run on a list of words as `main` would run it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vellomir::fuzz {

// The input's first line (without its end) and what follows it.
struct Lines {
  std::string_view first;
  std::string_view rest;
};
Lines SplitFirstLine(std::string_view input);

// The line's words, split at blanks.
std::vector<std::string> Words(std::string_view line);

// The resources that the build made.
std::string BuiltResources();

// Runs `words` as the command line `vellomir WORDS...`; returns the exit status.
int RunVellomir(const std::vector<std::string>& words);

// Writes `bytes` to `path`; a failure is the harness's own and aborts.
void WriteFile(const std::string& path, std::string_view bytes);

}  // namespace vellomir::fuzz
