// A subcommand of vellomir: a word after the program's name that runs one job of the program's
// code without the window. Each is one file that defines its Subcommand; the table of them
// (Subcommands) dispatches the command line and lists them in the main --help.
#pragma once

#include <span>
#include <string_view>

namespace vellomir {

struct Subcommand {
  std::string_view name;      // the word after "vellomir"
  std::string_view synopsis;  // the words after the name, as the main --help shows them
  std::string_view summary;   // what it does, in the main --help
  int (*run)(int argc, const char* const* argv);  // argv[0] is the name; returns the status
};

std::span<const Subcommand* const> Subcommands();

}  // namespace vellomir
