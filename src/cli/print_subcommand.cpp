/*
 * Turns the words after "print" into PrintOptions, then into a printer and a PagePrinting that
 * runs the job. The order matters: the page list is settled and compared with the destination
 * before the platform settings and the printer are made, and all pages are read before the first
 * is printed. The printer is finished before its deliveries are listed. A refused page file
 * returns kExitBadUsage; a missing printer table or a failed job returns kExitFailed.
 */
#include "cli/print_subcommand.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/command_parser.h"
#include "cli/exit_status.h"
#include "cli/host_path.h"
#include "cli/options.h"
#include "cli/page_printing.h"
#include "cli/run_host.h"
#include "files/replace_file.h"
#include "print/printer_table.h"
#include "printers/host_printer.h"

namespace vellomir {
namespace {

constexpr char kCommand[] = "vellomir print";

constexpr char kAbout[] =
    "Print one page file as the Print command does, without the window, or with\n"
    "--all-pages every page of its design. Each file written (or CUPS request id, as\n"
    "QUEUE-17) is named on the standard output, one a line.\n";

constexpr char kExitStatus[] =
    "Exit status: 0 printed; 1 a byte the printer did not take, or no printer table;\n"
    "2 a bad option, or a page file that cannot be read or is refused (the message says\n"
    "why, as convert says it).\n";

struct PrintOptions {
  HostOptions host;  // the printer and the resources
  int model = -1;    // -1: the settings file's
  bool allPages = false;
};

// The handlers hold references into options, which must therefore live until parsing is over. Each
// value handler returns an empty string when it accepts the value, else the fault.
void AddOptions(CommandParser& parser, PrintOptions& options) {
  parser.AddValue("--printer", "DEST",
                  "where the printed page goes (default image: in drive C:'s\n"
                  "folder); the destinations are those of 'vellomir --help'",
                  [&options](const std::string& value) {
                    // Parsed here only to refuse a bad destination early; the text itself is kept,
                    // and MakePrinter parses it again.
                    PrinterDestination destination;
                    std::string why;
                    if (!ParsePrinterDestination(value, destination, why)) return why;
                    options.host.printerPath = value;
                    return std::string();
                  });
  parser.AddValue("--paper", "SIZE", kPaperHelp, [&options](const std::string& value) {
    return ReadPaperOption(value, options.host.paper);
  });
  parser.AddValue("--printer-wait", "SECONDS", kPrinterWaitHelp,
                  [&options](const std::string& value) {
                    return ReadPrinterWaitOption(value, options.host.printerWaitSeconds);
                  });
  parser.AddValue("--model", "N",
                  "the printer model, 0 to 11 (default: the settings file's,\n"
                  "else 0)",
                  [&options](const std::string& value) {
                    int64_t model = 0;
                    // The upper bound also makes the narrowing to int below exact.
                    if (!ReadWholeNumber(value, 0, kPrinterModels - 1, model)) {
                      return std::string("--model needs a model from 0 to 11");
                    }
                    options.model = int(model);
                    return std::string();
                  });
  parser.AddFlag("--all-pages",
                 "every page of the design, NAME.PG1 to NAME.PG9 as they exist;\n"
                 "to pdf: one PDF, to cups: one job, titled as the design",
                 [&options] { options.allPages = true; });
  parser.AddValue("--resources", "DIR", "the folder of printers.dat and the other resource files",
                  [&options](const std::string& value) {
                    // Whether the folder exists is checked later, in MakePlatformConfig.
                    options.host.resourceFolder = value;
                    return std::string();
                  });
}

// A page file that cannot be read or is refused, as convert refuses an input.
int Refused(const std::string& what) {
  std::fprintf(stderr, "vellomir print: %s\n", what.c_str());
  return kExitBadUsage;
}

// The same message form as Refused, but for a run whose command line and pages were accepted.
int Failure(const std::string& what) {
  std::fprintf(stderr, "vellomir print: %s\n", what.c_str());
  return kExitFailed;
}

// Whether the printer's output would be written over a page file.
bool PrintsOverThePage(const std::string& printerPath, const std::string& pagePath) {
  PrinterDestination destination;
  std::string ignored;
  if (!ParsePrinterDestination(printerPath, destination, ignored)) return false;
  // Only these two kinds have their target compared with the page; every other kind answers false.
  if (destination.kind != PrinterKind::File && destination.kind != PrinterKind::Device) {
    return false;
  }
  return SameFile(destination.target, pagePath);
}

}  // namespace

int RunPrintSubcommand(int argc, const char* const* argv) {
  PrintOptions options;
  CommandParser parser(kCommand,
                       {std::string(kCommand) + " " + std::string(kPrintSubcommand.synopsis)},
                       kAbout, kExitStatus);
  AddOptions(parser, options);
  std::vector<std::string> pages;
  // A status from the parser ends the run here; without one, pages holds the file words.
  if (const std::optional<int> status = parser.ParseOrFinish(argc, argv, pages)) return *status;
  if (pages.empty()) return parser.Refuse("which page file? (vellomir print NAME.PG1)");
  if (pages.size() > 1) return parser.Refuse("one page file at a time");
  pages.front() = FindHostPath(pages.front());  // in another case too, as the drive finds it
  if (options.allPages) {
    // DesignPageFiles replaces the extension's last character, so the name must pass this test
    // before that call.
    if (!IsDesignPageName(pages.front())) {
      return parser.Refuse("--all-pages needs a page named NAME.PG1 to NAME.PG9, not " +
                           pages.front());
    }
    pages = DesignPageFiles(pages.front());
  }
  // Covers the expanded list: with --all-pages on PARTY.PG1, a destination file that is PARTY.PG2
  // is refused too.
  for (const std::string& page : pages) {
    if (PrintsOverThePage(options.host.printerPath, page)) {
      return parser.Refuse("--printer " + options.host.printerPath +
                           " would overwrite the page file " + page);
    }
  }
  PlatformConfig config;
  std::string error;
  // This command has no drive option, so C: is the default folder, whatever folder the page is in.
  if (!MakePlatformConfig(options.host, config, error)) return parser.Refuse(error);
  std::unique_ptr<HostPrinter> printer = MakePrinter(options.host, config, error);
  if (!printer) return parser.Refuse(error);

  // Holds a reference to the printer, which is declared first and so outlives it.
  PagePrinting printing(config, *printer);
  if (const std::string refusal = printing.ReadPages(pages); !refusal.empty()) {
    return Refused(refusal);
  }
  if (!printing.LoadPrinter(options.model)) {
    return Failure("cannot find the printer table printers.dat");
  }
  const bool taken = printing.PrintPages(options.allPages);
  // Called even after a refused job. The deliveries are listed before either failure returns, so
  // output that did get through is still named.
  const bool delivered = printer->Finish();
  for (const Delivery& delivery : printer->Deliveries()) {
    std::printf("%s\n", delivery.where.c_str());
  }
  // Tested before delivered, so a refused job is reported as such even when Finish failed as well.
  if (!taken) {
    return Failure("the printer did not take the job (not selected or out of paper)" +
                   (printer->Error().empty() ? std::string() : ": " + printer->Error()));
  }
  if (!delivered) return Failure(printer->Error());
  return kExitDone;
}

}  // namespace vellomir
