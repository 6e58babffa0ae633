// One run of a program with a time limit: its output and messages into files, its end told.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vellomir::monkey {

struct ProcessEnd {
  enum class How { Exited, Signalled, TimedOut, NotStarted };
  How how = How::NotStarted;
  int code = 0;  // the exit status, or the signal
  std::string Describe() const;
};

// Runs `arguments` (the program first) in `folder`, its standard output and error going to
// `output` and `errors`; a run that lasts more than `timeoutSeconds` is killed.
ProcessEnd RunProcess(const std::vector<std::string>& arguments,
                      const std::filesystem::path& folder, const std::filesystem::path& output,
                      const std::filesystem::path& errors, int timeoutSeconds);

}  // namespace vellomir::monkey
