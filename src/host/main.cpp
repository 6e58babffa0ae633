// vellomir: the page-design program in a window, or headless driven by a key script.
#include <cstdio>
#include <string>

#include "host/exit_status.h"
#include "host/options.h"
#include "host/print_subcommand.h"
#include "host/run_host.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "print")
    return vellomir::RunPrintSubcommand(argc - 1, argv + 1);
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
