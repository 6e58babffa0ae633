/*
 * Turns HostOptions into a PlatformConfig, a printer and a frontend, and runs the program on them.
 * MakePlatformConfig has to come before MakePrinter, which reads drive C:'s folder from the
 * config. RunHost then picks the headless or the window objects, and RunOn wires them to a
 * Platform, runs the program and settles the exit status. Faults found during the setup are
 * reported and returned before the program starts.
 */
#include "cli/run_host.h"

#include <cstdio>
#include <filesystem>

#include "app/menu_table.h"
#include "app/program.h"
#include "cli/desktop_paths.h"
#include "cli/exit_status.h"
#include "cli/headless_keys.h"
#include "cli/start_file.h"
#include "printers/host_printer.h"
#include "keys/key_script.h"
#include "cli/steady_clock.h"

namespace vellomir {

namespace {

namespace fs = std::filesystem;

// An index into driveFolders, counted from A: as 0.
constexpr size_t kDriveC = 2;

// The error_code overload keeps a path that cannot be examined from throwing; it counts as no
// folder.
bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

std::string Absolute(const std::string& path) {
  std::error_code ignored;
  fs::path absolute = fs::absolute(path, ignored).lexically_normal();
  if (absolute.empty()) return path;
  // A trailing slash leaves an empty file name: /work/designs/ becomes /work/designs. The root has
  // no relative part and stays /.
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  return absolute.string();
}

void Report(const std::string& message) {
  if (!message.empty()) std::fprintf(stderr, "vellomir: %s\n", message.c_str());
}

// C: unless mapped: the current folder, or the designs folder of the user's documents for a
// run from the desktop's menu entry or started in the home folder, made on the first start.
std::string DefaultDriveC(bool fromDesktop) {
  if (!fromDesktop && !StartedInHomeFolder()) return Absolute(".");
  const std::string designs = DesignsFolder();
  std::error_code failed;
  fs::create_directories(designs, failed);
  // A folder that already exists sets no error, so later starts pass here too.
  if (!failed && IsFolder(designs)) return designs;
  Report("cannot make " + designs + " for drive C: (" + failed.message() +
         "); C: is the current folder");
  return Absolute(".");
}

// Runs the program on the hosts; HostStop ends it early with its status.
template <typename Host>
int RunOn(const PlatformConfig& config, Host& frontend, KeySource& keys, Display& display,
          Clock& clock, HostPrinter& printer) {
  // Built before AttachScreen, which needs the platform's video memory, and alive until the
  // function returns.
  Platform platform(config, Hosts{keys, display, clock, printer});
  frontend.AttachScreen(platform.VideoMemory());
  int status = kExitDone;
  try {
    RunProgram(platform);
    // The test lets a frontend without Finish use this template too. A HostStop skips the step.
    if constexpr (requires { frontend.Finish(); }) {
      if (!frontend.Finish()) status = kExitFailed;
    }
  } catch (const HostStop& stop) {
    status = stop.exitStatus;
  }
  if (status != kExitDone) Report(frontend.Error());
  // Reached after a normal end and after HostStop alike. A printer failure is reported but does
  // not replace an earlier failure status.
  if (!printer.Finish()) {
    Report(printer.Error());
    if (status == kExitDone) status = kExitFailed;
  }
  return status;
}

}  // namespace

std::unique_ptr<HostPrinter> MakePrinter(const HostOptions& options, const PlatformConfig& config,
                                         std::string& error) {
  PrinterDestination destination;
  if (options.printerPath.empty()) {
    destination.target = config.driveFolders[kDriveC];  // the virtual printer, beside the designs
  } else if (!ParsePrinterDestination(options.printerPath, destination, error)) {
    return nullptr;
  }
  // --paper wins over a paper already in the destination; unset, it leaves that one alone.
  if (options.paper) destination.paper = options.paper;
  destination.waitSeconds = options.printerWaitSeconds;
  return MakeHostPrinter(destination, error);
}

bool MakePlatformConfig(const HostOptions& options, PlatformConfig& config, std::string& error) {
  for (size_t drive = 0; drive < options.driveFolders.size(); ++drive) {
    const std::string& folder = options.driveFolders[drive];
    if (folder.empty()) continue;
    if (!IsFolder(folder)) {
      // The index is turned back into its letter: drive 3 is reported as D.
      error = std::string("--drive ") + char('A' + drive) + "=" + folder + ": no such folder";
      return false;
    }
    config.driveFolders[drive] = Absolute(folder);
  }
  if (!options.startFile.empty()) {
    // The file's folder is C:, wherever the program was started.
    if (!config.driveFolders[kDriveC].empty()) {
      error = "a FILE to open and --drive C= both say which folder C: is";
      return false;
    }
    StartFile file;
    if (!FindStartFile(options.startFile, file, error)) return false;
    config.driveFolders[kDriveC] = file.folder;
    config.startFile = file.name;
  }
  // Still empty only when neither --drive nor a start file has set it.
  if (config.driveFolders[kDriveC].empty())
    config.driveFolders[kDriveC] = DefaultDriveC(options.fromDesktop);
  config.startDrive = kDriveC;

  // The first match wins. The last choice, the install folder, is taken without a check.
  if (!options.resourceFolder.empty()) {
    if (!IsFolder(options.resourceFolder)) {
      error = "--resources " + options.resourceFolder + ": no such folder";
      return false;
    }
    config.resourceFolder = Absolute(options.resourceFolder);
  } else if (std::string installed = ResourcesBesideProgram(); !installed.empty()) {
    config.resourceFolder = installed;
  } else if (IsFolder(VELLOMIR_RESOURCE_BUILD_DIR)) {
    config.resourceFolder = VELLOMIR_RESOURCE_BUILD_DIR;
  } else {
    config.resourceFolder = VELLOMIR_RESOURCE_INSTALL_DIR;
  }

  config.delayUnitMicros = options.delayUnitMicros;
  // Only a negative value is replaced, so a given 0 stays 0 in a window too.
  if (config.delayUnitMicros < 0) {
    config.delayUnitMicros = options.frontend == Frontend::Window ? kWindowDelayUnitMicros : 0;
  }
  return true;
}

int RunHost(const HostOptions& options, WindowOpener openWindow) {
  PlatformConfig config;
  std::string error;
  KeyScript script;
  ScriptMenu menu{kMenuRowNames};  // the script starts where the program does
  // The key script is read only once the settings are good; either fault leaves its text in error.
  if (!MakePlatformConfig(options, config, error) ||
      (!options.keysPath.empty() && !LoadKeyScript(options.keysPath, script, error, &menu))) {
    Report(error);
    return kExitBadUsage;
  }
  std::unique_ptr<HostPrinter> printer = MakePrinter(options, config, error);
  if (!printer) {
    Report(error);
    return kExitBadUsage;
  }

  if (options.frontend == Frontend::Headless) {
    // Serves as both frontend and key source. The script can be moved because only one of the two
    // frontends is ever built.
    HeadlessKeys keys(std::move(script), options.screenshotPath);
    Display display;  // nothing to show, no bell to ring
    SteadyClock clock;
    return RunOn(config, keys, keys, display, clock, *printer);
  }
  std::unique_ptr<WindowHost> window =
      openWindow ? openWindow(WindowOptions{options.scale, std::move(script), options.screenshotPath},
                              error)
                 : nullptr;
  // Without an opener, error is still empty, so a fixed message is used; a failed opener supplies
  // its own.
  if (!window) {
    Report(openWindow ? error : "this program has no window; run it --headless");
    return kExitFailed;
  }
  // The window fills four roles at once: frontend, keys, display and clock.
  return RunOn(config, *window, *window, *window, *window, *printer);
}

}  // namespace vellomir
