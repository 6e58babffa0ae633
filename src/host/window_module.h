// What the window module and the binary that loads it agree on: the module's file name and
// the one symbol it exports, which hands out the window's opener.
#pragma once

#include "cli/window_host.h"

namespace vellomir {

// Found as files/program_module.h finds every module of the program.
inline constexpr char kWindowModuleName[] = "vellomir-window.so";
inline constexpr char kWindowOpenerSymbol[] = "VellomirWindowOpener";

}  // namespace vellomir

extern "C" {
using VellomirWindowOpenerFunction = vellomir::WindowOpener (*)();
}
