// Builds what the command line asks for (the frontend, the drives, the printer) and runs
// the program on it.
#pragma once

#include <memory>
#include <string>

#include "cli/window_host.h"
#include "cli/options.h"
#include "platform/platform.h"
#include "printers/host_printer.h"

namespace vellomir {

// The platform's settings from the options: drive folders made absolute (C: the current folder
// unless mapped, or the designs folder of the user's documents when started in the home
// folder), the resources folder (--resources, else the one installed beside the binary, else
// the built one, else the configured install prefix's), the delay unit of the frontend. False,
// with `error` set, when a named folder is not one.
bool MakePlatformConfig(const HostOptions& options, PlatformConfig& config, std::string& error);

// The printer that --printer names (by default the virtual printer in drive C:'s folder, where
// the designs are); null, with `error` set, for a destination that cannot be.
std::unique_ptr<HostPrinter> MakePrinter(const HostOptions& options, const PlatformConfig& config,
                                         std::string& error);

// Runs the program to its end; returns the exit status. Messages go to the standard error.
// The window, when the options ask for one, comes from `openWindow`.
int RunHost(const HostOptions& options, WindowOpener openWindow = nullptr);

}  // namespace vellomir
