#include "cli/print_subcommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "page/page_file.h"
#include "platform/scan_codes.h"
#include "cli/exit_status.h"
#include "printers/host_printer.h"
#include "cli/options.h"
#include "files/replace_file.h"
#include "cli/run_host.h"
#include "print/print_job.h"
#include "print/printer_table.h"

namespace vellomir {
namespace {

constexpr char kSettingsFileName[] = "vellomir.cfg";
constexpr char kEscape = 27;
constexpr char kHelpWanted[] = "help";

constexpr char kUsage[] =
    "Usage: vellomir print NAME.PG1 [--printer DEST] [--model N] [--resources DIR]\n"
    "Print one page file as the Print command does, without the window.\n"
    "\n"
    "  --printer DEST    where the printed page goes (default image:.); the destinations\n"
    "                    are those of 'vellomir --help'\n"
    "  --model N         the printer model, 0 to 11 (default: the settings file's, else 0)\n"
    "  --resources DIR   the folder of printers.dat and the other resource files\n"
    "  --help            show this text\n"
    "\n"
    "Exit status: 0 printed; 1 a byte the printer did not take, or no printer table;\n"
    "2 a bad option, or a page file that cannot be read or is refused (the message says\n"
    "why, as convert says it).\n";

struct PrintOptions {
  std::string pagePath;
  HostOptions host;  // the printer and the resources
  int model = -1;    // -1: the settings file's
};

int Fault(const std::string& what) {
  std::fprintf(stderr, "vellomir print: %s\nTry 'vellomir --help'.\n", what.c_str());
  return kExitBadUsage;
}

// A page file that cannot be read or is refused, as convert refuses an input.
int Refused(const std::string& what) {
  std::fprintf(stderr, "vellomir print: %s\n", what.c_str());
  return kExitBadUsage;
}

int Failure(const std::string& what) {
  std::fprintf(stderr, "vellomir print: %s\n", what.c_str());
  return kExitFailed;
}

// The options of the subcommand; an empty result is fine, anything else is the fault.
std::string ReadOptions(int argc, const char* const* argv, PrintOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--help" || word == "-h") return kHelpWanted;
    const bool valued = word == "--printer" || word == "--model" || word == "--resources";
    if (valued && i + 1 >= argc) return std::string(word) + " needs a value";
    if (word == "--printer") {
      PrinterDestination destination;
      std::string why;
      if (!ParsePrinterDestination(argv[++i], destination, why)) return why;
      options.host.printerPath = argv[i];
    } else if (word == "--model") {
      const std::string_view value = argv[++i];
      const bool digits = value.size() >= 1 && value.size() <= 2 &&
                          value.find_first_not_of("0123456789") == std::string_view::npos;
      options.model = digits ? std::stoi(std::string(value)) : kPrinterModels;
      if (options.model >= kPrinterModels) return "--model needs a model from 0 to 11";
    } else if (word == "--resources") {
      options.host.resourceFolder = argv[++i];
    } else if (word.starts_with("-")) {
      return "unknown option " + std::string(word);
    } else if (options.pagePath.empty()) {
      options.pagePath = word;
    } else {
      return "one page file at a time";
    }
  }
  return options.pagePath.empty() ? "which page file? (vellomir print NAME.PG1)" : "";
}

// The page file read into the design's author and title and the page, by the program's own
// reader. Only a file: a folder, a device or a pipe is refused, without waiting for a writer.
std::string ReadPage(const std::string& path, App& app) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "cannot read the page file";
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return "not a page file (a folder, a device or a pipe)";
  }
  // Past kPageFileMostBytes nothing can reach the page, however long the file is.
  std::vector<uint8_t> file(kPageFileMostBytes);
  size_t size = 0;
  ssize_t got = 0;
  while (size < file.size() && (got = read(fd, file.data() + size, file.size() - size)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    size += size_t(got);
  }
  close(fd);
  if (got < 0) return "cannot read the page file";
  return PageFileFaultText(
      ReadPageFile(file.data(), size, app.design.author, app.design.title, app.page));
}

// Whether the printer's output would be written over the page file.
bool PrintsOverThePage(const std::string& printerPath, const std::string& pagePath) {
  PrinterDestination destination;
  std::string ignored;
  if (!ParsePrinterDestination(printerPath, destination, ignored)) return false;
  if (destination.kind != PrinterKind::File && destination.kind != PrinterKind::Device) {
    return false;
  }
  return SameFile(destination.target, pagePath);
}

// The print job's only key wait is its error prompt: answered with ESC, the job is abandoned.
class AbandoningKeys : public KeySource {
 public:
  void AwaitKey(TypeAhead& typeAhead, int64_t) override {
    refused = true;
    typeAhead.Push(Key{uint8_t(kEscape), kScanEscape});
  }
  bool refused = false;
};

class NoClock : public Clock {
 public:
  int64_t NowMicros() override { return 0; }
  void SleepMicros(int64_t) override {}
};

uint8_t SettingsPrinter(Platform& platform) {
  uint8_t index = 0;
  const FileHandle handle = platform.OpenFile(kSettingsFileName);
  if (handle == kNoHandle) return 0;
  if (platform.ReadFile(handle, &index, 1) != 1) index = 0;
  platform.CloseFile(handle);
  return PrinterIndexOf(index);
}

}  // namespace

int RunPrintSubcommand(int argc, const char* const* argv) {
  PrintOptions options;
  if (const std::string fault = ReadOptions(argc, argv, options); !fault.empty()) {
    if (fault == kHelpWanted) {
      std::fputs(kUsage, stdout);
      return kExitDone;
    }
    return Fault(fault);
  }
  if (PrintsOverThePage(options.host.printerPath, options.pagePath)) {
    return Fault("--printer " + options.host.printerPath + " would overwrite the page file");
  }
  PlatformConfig config;
  std::string error;
  if (!MakePlatformConfig(options.host, config, error)) return Fault(error);
  std::unique_ptr<HostPrinter> printer = MakePrinter(options.host, error);
  if (!printer) return Fault(error);

  AbandoningKeys keys;
  Display display;
  NoClock clock;
  Platform platform(config, Hosts{keys, display, clock, *printer});
  const auto app = std::make_unique<App>(platform);
  if (const std::string fault = ReadPage(options.pagePath, *app); !fault.empty()) {
    return Refused(options.pagePath + ": " + fault);
  }
  const uint8_t model = options.model >= 0 ? uint8_t(options.model) : SettingsPrinter(platform);
  if (ReadPrinterRecord(platform, model, app->printer) != TableRead::Read) {
    return Failure("cannot find the printer table printers.dat");
  }

  RunPrintJob(*app);
  const bool delivered = printer->Finish();
  if (keys.refused) {
    return Failure("the printer did not take the job (not selected or out of paper)" +
                   (printer->Error().empty() ? std::string() : ": " + printer->Error()));
  }
  if (!delivered) return Failure(printer->Error());
  return kExitDone;
}

}  // namespace vellomir
