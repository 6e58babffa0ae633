#include "cli/command_line.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/convert_command.h"
#include "cli/exit_status.h"
#include "cli/font_import_command.h"
#include "cli/options.h"
#include "cli/print_subcommand.h"
#include "cli/run_host.h"
#include "printers/host_printer.h"

namespace vellomir {

namespace {

// A subcommand runs on the words from its own name on (argv[0] is the name).
struct Subcommand {
  std::string_view name;
  int (*run)(int argc, const char* const* argv);
};

constexpr Subcommand kSubcommands[] = {
    {"convert", RunConvert},
    {"print", RunPrintSubcommand},
    {kFontImportCommand,
     [](int argc, const char* const* argv) { return RunFontImport(argc - 1, argv + 1); }},
};

}  // namespace

int RunCommandLine(int argc, char** argv, WindowOpener openWindow) {
  IgnoreBrokenPipes();
  if (argc >= 2) {
    for (const Subcommand& subcommand : kSubcommands) {
      if (std::string_view(argv[1]) == subcommand.name) return subcommand.run(argc - 1, argv + 1);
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
      std::fprintf(stderr, "vellomir: %s\nTry 'vellomir --help'.\n", error.c_str());
      return kExitBadUsage;
    case CommandLine::Run:
      break;
  }
  return RunHost(options, openWindow);
}

}  // namespace vellomir
