// vellomir convert: the program's files to and from the formats of today's tools, chosen by
// the files' extensions. One conversion (IN OUT) or many in parallel (--to EXT FILES...).
#pragma once

#include <cstddef>
#include <string>

#include "cli/subcommand.h"
#include "convert/file_kinds.h"

namespace vellomir {

struct Conversion {
  int exitStatus = 0;   // 0 done, 1 the output could not be written, 2 the input refused
  std::string message;  // why not, naming the file
};

// Converts IN to OUT. OUT is written whole or not at all, and never over IN (or the boxes).
Conversion ConvertFile(const std::string& in, const std::string& out,
                       const ConvertOptions& options);

// How many workers a run of `files` conversions takes: one for each processor the process
// may run on (its CPU affinity), no more than the files, at least one.
size_t ConvertWorkers(size_t files);

// The words after "vellomir convert"; returns the exit status, messages on the standard
// error. argv[0] is "convert".
int RunConvert(int argc, const char* const* argv);

inline constexpr Subcommand kConvertSubcommand{
    "convert", "IN OUT",
    "pages, templates and MacPaint pictures to and from PNG and\n"
    "PBM; 'convert --help' says more",
    RunConvert};

}  // namespace vellomir
