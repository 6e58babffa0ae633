// vellomir_monkey: random keys for every main-menu command, typed into vellomir run headless
// (see monkey_run.h and README.md).
//
//   vellomir_monkey --keys 1000000 --seed 7
//   vellomir_monkey --script monkey.keys --keys 5000 --seed 7   # only write the keys
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "monkey_run.h"

namespace {

// Turns the command line into MonkeyOptions, then either writes one key script or runs the monkey.
// Defaults are filled in first and the words are read left to right, so the last of a repeated
// option wins. A word that matches no branch ends the program with status 2 before anything is
// written or run.
constexpr std::string_view kUsage =
    "usage: vellomir_monkey [--keys N] [--seed S] [--run-keys N] [--long-run-keys N]\n"
    "                       [--stalling-printers] [--timeout SECONDS]\n"
    "                       [--vellomir PROGRAM] [--resources DIR] [--fixtures DIR]\n"
    "                       [--work DIR] [--failures DIR] [--keep-going]\n"
    "       vellomir_monkey --script FILE [--keys N] [--seed S]\n";

// Accepts the text only if strtoull read at least one character and stopped at its end: "12x"
// fails at the x, and an empty text fails because end stays at the start. The number is written
// even on failure, so callers use it only after true.
bool ParseNumber(const char* text, uint64_t& number) {
  char* end = nullptr;
  number = std::strtoull(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  using vellomir::monkey::MonkeyOptions;
  MonkeyOptions options;
  options.vellomir = VELLOMIR_PROGRAM;
  options.resources = VELLOMIR_RESOURCE_BUILD_DIR;
  options.fixtures = VELLOMIR_TEST_FIXTURES;
  const char* temp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  options.work = temp && *temp ? temp : "/tmp";
  options.failures = "monkey-failures";
  std::string scriptPath;

  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // Tested before argv[i + 1] is read. An option without its value, or with one that does not
    // parse, matches no branch and is reported as a bad option.
    const bool hasValue = i + 1 < argc;
    uint64_t number = 0;
    if (word == "--keep-going") {
      options.keepGoing = true;
    } else if (hasValue && word == "--keys" && ParseNumber(argv[i + 1], number)) {
      // Zero is allowed: no run starts, and a script holds its heading line alone.
      options.keys = number;
      ++i;
    } else if (hasValue && word == "--seed" && ParseNumber(argv[i + 1], number)) {
      options.seed = number;
      ++i;
    } else if (hasValue && word == "--run-keys" && ParseNumber(argv[i + 1], number) && number > 0) {
      options.runKeys = int(number);
      ++i;
    } else if (hasValue && word == "--long-run-keys" && ParseNumber(argv[i + 1], number) &&
               number > 0) {
      options.longRunKeys = number;
      ++i;
    } else if (word == "--stalling-printers") {
      options.stallingPrinters = true;
    } else if (hasValue && word == "--timeout" && ParseNumber(argv[i + 1], number) && number > 0) {
      options.timeoutSeconds = int(number);
      ++i;
    } else if (hasValue && word == "--vellomir") {
      // The next word is taken as it stands, even if it looks like an option, and the increment
      // keeps the loop from reading it again.
      options.vellomir = argv[++i];
    } else if (hasValue && word == "--resources") {
      options.resources = argv[++i];
    } else if (hasValue && word == "--fixtures") {
      options.fixtures = argv[++i];
    } else if (hasValue && word == "--work") {
      options.work = argv[++i];
    } else if (hasValue && word == "--failures") {
      options.failures = argv[++i];
    } else if (hasValue && word == "--script") {
      scriptPath = argv[++i];
    } else {
      std::cerr << "vellomir_monkey: bad option " << word << "\n" << kUsage;
      return 2;
    }
  }

  // Only the seed and the number of keys matter in this mode; the other options are accepted but
  // have no effect.
  if (!scriptPath.empty()) {
    std::ofstream out(scriptPath, std::ios::trunc);
    out << vellomir::monkey::MonkeyScript(options.seed, options.keys);
    // A failed open leaves the stream failed through the write, so it is caught here too.
    if (!out) {
      std::cerr << "vellomir_monkey: cannot write " << scriptPath << "\n";
      return 1;
    }
    return 0;
  }
  // The log names the kept folder by this path, so it is made whole against the current folder
  // first.
  options.failures = std::filesystem::absolute(options.failures);
  return vellomir::monkey::RunMonkey(options, std::cout);
}
