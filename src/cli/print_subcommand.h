// vellomir print NAME.PG1 [--all-pages] [--printer DEST] [--paper SIZE] [--model N] [--resources
// DIR]: one page file (or every page of its design) sent to the printer by the program's own
// print job, without a window or a menu. The model's
// record comes from the printer table; without --model the settings file's printer is used,
// else model 0. The page is read by ReadPageFile, as the load and convert read it. Exit status
// 0 when the printer took every byte, 1 when it did not or the table could not be read, 2 for
// a bad command line or a page file that cannot be read or is refused.
#pragma once

#include "cli/subcommand.h"

namespace vellomir {

// `argv[0]` is the word "print".
int RunPrintSubcommand(int argc, const char* const* argv);

inline constexpr Subcommand kPrintSubcommand{
    "print",
    "NAME.PG1 [--all-pages] [--printer DEST] [--paper SIZE] [--model N] [--resources DIR]",
    "print one page file (or the whole design) without the window,\n"
    "with printer model N (0 to 11; default: the settings file's, else 0)",
    RunPrintSubcommand};

}  // namespace vellomir
