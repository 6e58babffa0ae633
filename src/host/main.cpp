// vellomir: the page-design program in a window, or headless driven by a key script; or one
// of the subcommands that run the program's code without the window.
#include <cstdio>
#include <string>
#include <string_view>

#include "convert/convert_command.h"
#include "host/exit_status.h"
#include "host/font_import_command.h"
#include "host/host_printer.h"
#include "host/options.h"
#include "host/print_subcommand.h"
#include "host/run_host.h"

namespace {

// A subcommand runs on the words from its own name on (argv[0] is the name).
struct Subcommand {
  std::string_view name;
  int (*run)(int argc, const char* const* argv);
};

constexpr Subcommand kSubcommands[] = {
    {"convert", vellomir::RunConvert},
    {"print", vellomir::RunPrintSubcommand},
    {vellomir::kFontImportCommand,
     [](int argc, const char* const* argv) { return vellomir::RunFontImport(argc - 1, argv + 1); }},
};

}  // namespace

int main(int argc, char** argv) {
  vellomir::IgnoreBrokenPipes();
  if (argc >= 2) {
    for (const Subcommand& subcommand : kSubcommands) {
      if (std::string_view(argv[1]) == subcommand.name) return subcommand.run(argc - 1, argv + 1);
    }
  }
  vellomir::HostOptions options;
  std::string error;
  switch (vellomir::ParseCommandLine(argc, argv, options, error)) {
    case vellomir::CommandLine::Help:
      std::fputs(vellomir::UsageText().c_str(), stdout);
      return vellomir::kExitDone;
    case vellomir::CommandLine::Version:
      std::fputs(vellomir::VersionText().c_str(), stdout);
      return vellomir::kExitDone;
    case vellomir::CommandLine::Fault:
      std::fprintf(stderr, "vellomir: %s\nTry 'vellomir --help'.\n", error.c_str());
      return vellomir::kExitBadUsage;
    case vellomir::CommandLine::Run:
      break;
  }
  return vellomir::RunHost(options);
}
