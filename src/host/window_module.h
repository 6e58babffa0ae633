// What the window module and the binary that loads it agree on: the module's file name and
// the one symbol it exports, which hands out the window's opener.
#pragma once

#include "cli/window_host.h"

namespace vellomir {

inline constexpr char kWindowModuleName[] = "vellomir-window.so";
// The module beside the binary in the build tree, or under PREFIX/libexec/vellomir for an
// install of PREFIX/bin/vellomir (a private module: not in lib/, where packagers would run
// ldconfig for it).
inline constexpr char kWindowModuleInstallFolder[] = "libexec/vellomir";
inline constexpr char kWindowOpenerSymbol[] = "VellomirWindowOpener";

}  // namespace vellomir

extern "C" {
using VellomirWindowOpenerFunction = vellomir::WindowOpener (*)();
}
