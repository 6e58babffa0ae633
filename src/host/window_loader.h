// The window for the binary, which links no SDL: loads the window module (window_module.h) the
// first time a window is asked for, and opens the window through it.
#pragma once

#include <memory>
#include <string>

#include "cli/window_host.h"

namespace vellomir {

// As OpenSdlWindow; null, with `error` naming what is missing, when the module or the
// libraries it needs (SDL) cannot be loaded.
std::unique_ptr<WindowHost> OpenLoadedWindow(WindowOptions options, std::string& error);

}  // namespace vellomir
