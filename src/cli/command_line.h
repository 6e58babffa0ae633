// The whole command line: a subcommand (convert, print, font-import) by its name, else the
// program's options, help and version, and the run they ask for.
#pragma once

#include "cli/window_host.h"

namespace vellomir {

// Returns the process's exit status; the window, where one is asked for, from `openWindow`.
int RunCommandLine(int argc, char** argv, WindowOpener openWindow);

}  // namespace vellomir
