// The whole program run headless through its own command line, as `vellomir --headless`, for
// the tests of what a run does with its printer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/run_host.h"
#include "stderr_to_file.h"

namespace vellomir::testing {

// Types the key script `keys` with drive C: the folder `drive`, printer port 0 at `printer`,
// the `extra` words and the built resources; standard error goes to `drive`/stderr.txt.
// Returns the exit status, or -1, failing the test, when the words are refused.
inline int RunHeadless(const std::string& keys, const std::filesystem::path& drive,
                       const std::string& printer, std::vector<std::string> extra = {}) {
  const std::string driveWord = "C=" + drive.string();
  std::vector<const char*> words = {"vellomir", "--headless", "--keys", keys.c_str(),
                                    "--drive", driveWord.c_str(), "--printer", printer.c_str()};
  for (const std::string& word : extra) words.push_back(word.c_str());
  words.push_back("--resources");
  words.push_back(VELLOMIR_RESOURCE_BUILD_DIR);
  HostOptions options;
  std::string error;
  if (ParseCommandLine(int(words.size()), words.data(), options, error) != CommandLine::Run) {
    ADD_FAILURE() << error;
    return -1;
  }
  StderrToFile quiet((drive / "stderr.txt").string());
  return RunHost(options);
}

}  // namespace vellomir::testing
