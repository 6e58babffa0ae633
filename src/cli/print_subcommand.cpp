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
#include "cli/command_parser.h"
#include "cli/exit_status.h"
#include "cli/host_path.h"
#include "cli/options.h"
#include "cli/run_host.h"
#include "files/replace_file.h"
#include "page/page_file.h"
#include "platform/scan_codes.h"
#include "print/print_job.h"
#include "print/printer_table.h"
#include "printers/host_printer.h"

namespace vellomir {
namespace {

constexpr char kSettingsFileName[] = "vellomir.cfg";
constexpr char kEscape = 27;
constexpr char kCommand[] = "vellomir print";

constexpr char kAbout[] = "Print one page file as the Print command does, without the window.\n";

constexpr char kExitStatus[] =
    "Exit status: 0 printed; 1 a byte the printer did not take, or no printer table;\n"
    "2 a bad option, or a page file that cannot be read or is refused (the message says\n"
    "why, as convert says it).\n";

struct PrintOptions {
  std::string pagePath;
  HostOptions host;  // the printer and the resources
  int model = -1;    // -1: the settings file's
};

void AddOptions(CommandParser& parser, PrintOptions& options) {
  parser.AddValue("--printer", "DEST",
                  "where the printed page goes (default image:.); the\n"
                  "destinations are those of 'vellomir --help'",
                  [&options](const std::string& value) {
                    PrinterDestination destination;
                    std::string why;
                    if (!ParsePrinterDestination(value, destination, why)) return why;
                    options.host.printerPath = value;
                    return std::string();
                  });
  parser.AddValue("--paper", "SIZE", kPaperHelp, [&options](const std::string& value) {
    return ReadPaperOption(value, options.host.paper);
  });
  parser.AddValue("--model", "N",
                  "the printer model, 0 to 11 (default: the settings file's,\n"
                  "else 0)",
                  [&options](const std::string& value) {
                    int64_t model = 0;
                    if (!ReadWholeNumber(value, 0, kPrinterModels - 1, model)) {
                      return std::string("--model needs a model from 0 to 11");
                    }
                    options.model = int(model);
                    return std::string();
                  });
  parser.AddValue("--resources", "DIR", "the folder of printers.dat and the other resource files",
                  [&options](const std::string& value) {
                    options.host.resourceFolder = value;
                    return std::string();
                  });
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
  CommandParser parser(kCommand,
                       {std::string(kCommand) + " " + std::string(kPrintSubcommand.synopsis)},
                       kAbout, kExitStatus);
  AddOptions(parser, options);
  std::vector<std::string> pages;
  std::string fault;
  switch (parser.Parse(argc, argv, pages, fault)) {
    case CommandParser::Parsed::Help:
      std::fputs(parser.Help().c_str(), stdout);
      return kExitDone;
    case CommandParser::Parsed::Fault:
      return parser.Refuse(fault);
    case CommandParser::Parsed::Run:
      break;
  }
  if (pages.empty()) return parser.Refuse("which page file? (vellomir print NAME.PG1)");
  if (pages.size() > 1) return parser.Refuse("one page file at a time");
  options.pagePath = FindHostPath(pages.front());  // in another case too, as the drive finds it
  if (PrintsOverThePage(options.host.printerPath, options.pagePath)) {
    return parser.Refuse("--printer " + options.host.printerPath +
                         " would overwrite the page file");
  }
  PlatformConfig config;
  std::string error;
  if (!MakePlatformConfig(options.host, config, error)) return parser.Refuse(error);
  std::unique_ptr<HostPrinter> printer = MakePrinter(options.host, error);
  if (!printer) return parser.Refuse(error);

  AbandoningKeys keys;
  Display display;
  NoClock clock;
  Platform platform(config, Hosts{keys, display, clock, *printer});
  const auto app = std::make_unique<App>(platform);
  if (const std::string refusal = ReadPage(options.pagePath, *app); !refusal.empty()) {
    return Refused(options.pagePath + ": " + refusal);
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
