/*
 * Picks what the process does from its first word: a subcommand by its exact name, else the
 * program's own options.
 */
#include "cli/command_line.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/command_parser.h"
#include "cli/exit_status.h"
#include "cli/options.h"
#include "cli/run_host.h"
#include "cli/subcommand.h"
#include "printers/host_printer.h"

namespace vellomir {

int RunCommandLine(int argc, char** argv, WindowOpener openWindow) {
  IgnoreBrokenPipes();
  if (argc >= 2) {
    for (const Subcommand* subcommand : Subcommands()) {
      // The subcommand's argv[0] is its own name: "vellomir convert a.mac a.png" has argc 4 and
      // passes on 3, starting at "convert".
      if (std::string_view(argv[1]) == subcommand->name) return subcommand->run(argc - 1, argv + 1);
    }
  }
  HostOptions options;
  std::string error;
  switch (ParseCommandLine(argc, argv, options, error)) {
    case CommandLine::Help:
      std::fputs(UsageText().c_str(), stdout);
      return kExitDone;
    case CommandLine::Version:
      std::fputs(VersionText().c_str(), stdout);
      return kExitDone;
    case CommandLine::Fault:
      return RefuseUsage("vellomir", error);
    case CommandLine::Run:
      break;
  }
  // Reached on CommandLine::Run alone; the other cases have returned.
  return RunHost(options, openWindow);
}

}  // namespace vellomir
