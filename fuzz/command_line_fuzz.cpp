// The command line of the program: the input's first line is the words after `vellomir`, read
// by ParseCommandLine; the rest is the key script of --keys. A run the words ask for is then
// made headless on the emptied drive C:, with the built resources, and run by the host loop
// with its real printer: the virtual printer's sheets (or its PDF, or its raw bytes) in C:'s
// folder. What the words name outside the harness's folders (other drives, a start file, a
// screenshot, the desktop's documents folder, a device, a pipe or a CUPS queue) is put back
// inside them, and a script that snaps is passed over (a snap's file is in the current folder).
#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/menu_table.h"
#include "cli/exit_status.h"
#include "cli/options.h"
#include "cli/run_host.h"
#include "command_words.h"
#include "fuzz_machine.h"
#include "keys/key_script.h"
#include "printers/host_printer.h"

using namespace vellomir;

namespace {

constexpr size_t kDriveC = 2;
constexpr char kScriptName[] = "harness-keys.txt";  // no 8.3 name: the drive never shows it

// The destination the words asked for, of the same kind, inside the drive.
std::string PrinterInside(const std::string& asked, const std::string& drive) {
  PrinterDestination destination;
  std::string ignored;
  if (asked.empty() || !ParsePrinterDestination(asked, destination, ignored)) return {};
  switch (destination.kind) {
    case PrinterKind::Pdf:
      return "pdf:" + drive;
    case PrinterKind::File:
      return "file:" + drive + "/printed.prn";
    default:
      return "image:" + drive;
  }
}

bool Snaps(std::string_view script) {
  KeyScript steps;
  std::string ignored;
  ScriptMenu menu{kMenuRowNames};
  if (!ParseKeyScript(script, "fuzz", steps, ignored, &menu)) return false;  // refused whole
  return std::any_of(steps.begin(), steps.end(),
                     [](const ScriptStep& step) { return step.kind == ScriptStep::Kind::Snap; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::Lines input = fuzz::SplitFirstLine(fuzz::Text(data, size));
  std::vector<std::string> words = fuzz::Words(input.first);
  words.insert(words.begin(), "vellomir");
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  HostOptions options;
  std::string error;
  const CommandLine parsed = ParseCommandLine(int(argv.size()), argv.data(), options, error);
  if ((parsed == CommandLine::Fault) == error.empty()) std::abort();  // a fault says why
  if (parsed != CommandLine::Run || Snaps(input.rest)) return 0;

  const std::string drive = fuzz::EmptyDrive().string();
  fuzz::WriteFile(drive + "/" + kScriptName, input.rest);
  options.frontend = Frontend::Headless;
  options.keysPath = drive + "/" + kScriptName;
  options.driveFolders = {};
  options.driveFolders[kDriveC] = drive;
  options.startFile.clear();
  options.fromDesktop = false;
  options.resourceFolder = fuzz::BuiltResources();
  options.delayUnitMicros = 0;
  if (!options.screenshotPath.empty()) options.screenshotPath = drive + "/shot.pbm";
  options.printerPath = PrinterInside(options.printerPath, drive);

  const int status = RunHost(options);
  if (status != kExitDone && status != kExitFailed && status != kExitBadUsage) std::abort();
  return 0;
}
