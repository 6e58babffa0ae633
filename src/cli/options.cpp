/*
 * Defines the main command line: its options, its help and the checks on its values. MainParser
 * ties a CommandParser to a HostOptions through callbacks, so parsing fills the options directly.
 * ParseCommandLine then judges the words left over and tells the caller whether to run, show help,
 * show the version or report a fault. UsageText builds the same parser only for its help, so the
 * help and the accepted options cannot drift apart.
 */
#include "cli/options.h"

#include <string_view>
#include <vector>

#include "cli/command_parser.h"
#include "cli/subcommand.h"
#include "files/screenshot.h"
#include "printers/host_printer.h"

namespace vellomir {

namespace {

constexpr char kAbout[] =
    "A page-design program on a 640 x 200 monochrome screen, driven by the keyboard.\n"
    "FILE, a design page (.pg1 ... .pg9), template (.sym), font (.chr) or MacPaint\n"
    "picture (.mac, .pnt), is opened once the program has started, drive C: its folder.\n";

constexpr char kExitStatus[] =
    "Exit status: 0 done, 1 a screenshot or printed output could not be written or\n"
    "there is no display for the window (for print: a byte the printer did not take),\n"
    "2 a bad option or key script.\n";

// The notice of the LICENSE file, which the package carries as its copyright file.
constexpr char kLicence[] =
    "Copyright (c) 2026-2027 The VELLOMIR authors\n"
    "MIT License: free to use, copy, change and share, without warranty.\n";

// Joins the names with '|' for the usage line, in the order of Subcommands(), so a subcommand
// added there shows up here without a change.
std::string SubcommandNames() {
  std::string names;
  for (const Subcommand* subcommand : Subcommands()) {
    if (!names.empty()) names += '|';
    names += subcommand->name;
  }
  return names;
}

std::string SubcommandsHelp() {
  std::string help;
  for (const Subcommand* subcommand : Subcommands()) {
    help += HelpEntry(
        "vellomir " + std::string(subcommand->name) + " " + std::string(subcommand->synopsis),
        subcommand->summary);
  }
  return help;
}

// Reads "c=work" as follows: 'c' becomes 'C', less 'A' is 2, and driveFolders[2] becomes "work".
// An empty value is harmless, since value[0] of an empty string is the null character and the size
// test then refuses it. "C=" is refused too, as the folder needs at least one character. The range
// test must stand before the index is used.
std::string Drive(const std::string& value, HostOptions& options) {
  // The letter is read as ASCII: isalpha and toupper would follow the locale, whose other
  // letters name no drive.
  const char letter = value[0];
  const int drive = (letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter) - 'A';
  const bool lettered = value.size() >= 3 && value[1] == '=' && drive >= 0 && drive < kDriveCount;
  if (!lettered) return "--drive needs a drive letter and a folder, as in C=work";
  options.driveFolders[size_t(drive)] = value.substr(2);
  return {};
}

// The main options, read into `options`; `version` is set by --version.
void AddOptions(CommandParser& parser, HostOptions& options, bool& version) {
  // Makes a callback that stores the value unchecked. It refers to the field itself, not to a
  // copy, so the options must live as long as the parser.
  const auto into = [](std::string& field) {
    return [&field](const std::string& value) {
      field = value;
      return std::string();
    };
  };
  parser.AddFlag("--headless", "run without a window; keys come from --keys",
                 [&options] { options.frontend = Frontend::Headless; });
  parser.AddValue("--keys", "FILE", "type the keys of this key script first (see README.md)",
                  into(options.keysPath));
  parser.AddValue("--screenshot", "FILE",
                  "when the key script has run out, write the screen and end\n"
                  "(.png, .pbm or .txt for the text read back)",
                  [&options](const std::string& path) {
                    // Checked while parsing, so an unknown extension is refused before the program
                    // runs and not when the screen is due to be written.
                    if (!ScreenshotFormatOf(path)) {
                      return "--screenshot " + path +
                             ": unknown picture format (use .png, .pbm or .txt)";
                    }
                    options.screenshotPath = path;
                    return std::string();
                  });
  parser.AddValue("--drive", "L=DIR",
                  "map drive L: to the folder DIR (repeatable; C: is the\n"
                  "current folder unless mapped, started in the home folder\n"
                  "the Vellomir folder of the documents folder)",
                  [&options](const std::string& value) { return Drive(value, options); });
  parser.AddFlag("--desktop",
                 "C: is the documents' Vellomir folder unless mapped, as the\n"
                 "menu entry starts it",
                 [&options] { options.fromDesktop = true; });
  parser.AddValue("--resources", "DIR",
                  "where resource files are found when not in the current\n"
                  "directory (default: the installed ones beside the program,\n"
                  "else the built ones)",
                  into(options.resourceFolder));
  parser.AddValue("--delay-us", "N",
                  "length of one delay unit in microseconds (window 45,\n"
                  "headless 0)",
                  [&options](const std::string& value) {
                    // ReadWholeNumber stores straight into the option; the fault text is built
                    // from the same bounds as the check, so the two agree.
                    return ReadWholeNumber(value, 0, kLongestDelayUnitMicros,
                                           options.delayUnitMicros)
                               ? std::string()
                               : WholeNumberFault("--delay-us", value, 0, kLongestDelayUnitMicros);
                  });
  parser.AddValue("--printer", "DEST",
                  "where printed pages go (default image: in drive C:'s folder):\n"
                  "  image:DIR     a PNG of each printed sheet, print-0001.png...\n"
                  "  file:PATH     the printer's bytes, unchanged (or just PATH)\n"
                  "  device:PATH   a printer device, such as /dev/usb/lp0\n"
                  "  pipe:COMMAND  each job into COMMAND's standard input,\n"
                  "                such as 'lp -d QUEUE -o raw'\n"
                  "  pdf:DIR       a PDF of each printed sheet at its true size,\n"
                  "                print-0001.pdf...\n"
                  "  cups:QUEUE    each job to a CUPS print queue as that PDF\n"
                  "                (cups: alone, the default queue)",
                  [&options](const std::string& value) {
                    // Parsed here only to refuse a bad destination early. The parsed form is
                    // dropped and the option keeps the text as the user gave it.
                    PrinterDestination destination;
                    std::string why;
                    if (!ParsePrinterDestination(value, destination, why)) return why;
                    options.printerPath = value;
                    return std::string();
                  });
  parser.AddValue("--paper", "SIZE", kPaperHelp, [&options](const std::string& value) {
    return ReadPaperOption(value, options.paper);
  });
  parser.AddValue("--printer-wait", "SECONDS", kPrinterWaitHelp,
                  [&options](const std::string& value) {
                    return ReadPrinterWaitOption(value, options.printerWaitSeconds);
                  });
  parser.AddValue("--scale", "N", "window size: N times 640 x 400 (default: 2 if it fits, else 1)",
                  [&options](const std::string& value) {
                    // Read into 64 bits and narrowed only after the range check, so a huge number
                    // is refused rather than wrapped into a valid scale.
                    int64_t scale = 0;
                    if (!ReadWholeNumber(value, 1, kLargestScale, scale)) {
                      return WholeNumberFault("--scale", value, 1, kLargestScale);
                    }
                    options.scale = int(scale);
                    return std::string();
                  });
  // Only sets a flag. The rest of the command line is still parsed, and ParseCommandLine decides
  // at the end what the flag means.
  parser.AddFlag("--version", "show the version", [&version] { version = true; });
}

// The parser of the main options; CommandParser holds the checks that fill `options`.
class MainParser {
 public:
  // The callbacks hold references to `options` and to version_, so `options` must outlive this
  // object, and a copied MainParser would still set the flag of the one it was copied from. The
  // subcommands' help goes before the exit statuses in the closing text.
  MainParser(HostOptions& options)
      : parser_("vellomir",
                {"vellomir [options] [FILE]", "vellomir " + SubcommandNames() + " ... (below)"}, kAbout,
                SubcommandsHelp() + "\n" + kExitStatus) {
    AddOptions(parser_, options, version_);
  }
  CommandParser& Parser() { return parser_; }
  bool Version() const { return version_; }

 private:
  bool version_ = false;
  CommandParser parser_;
};

}  // namespace

// Stands outside the unnamed namespace, like ReadPaperOption below, so that the option's text and
// its check can be shared beyond the main options.
const char kPaperHelp[] =
    "the paper of the pdf: and cups: printers: letter, a4\n"
    "or fanfold (8.5 x 11 in continuous); default: the\n"
    "system's paper, else letter";

// Returns an empty string on success, or the message on failure, with `paper` left as it was. An
// optional without a value therefore still means that no paper was chosen.
std::string ReadPaperOption(const std::string& value, std::optional<Paper>& paper) {
  Paper named;
  if (!ParsePaper(value, named)) return "--paper needs letter, a4 or fanfold, not '" + value + "'";
  paper = named;
  return std::string();
}

const char kPrinterWaitHelp[] =
    "how long a file:, device: or pipe: printer may take nothing\n"
    "before its byte counts as refused (the error prompt); default 5";

// `seconds` changes only when the number is in range; on a fault the caller's default stays in
// place. The least wait is 1, so "0" is refused.
std::string ReadPrinterWaitOption(const std::string& value, int& seconds) {
  int64_t number = 0;
  if (!ReadWholeNumber(value, 1, kLongestPrinterWaitSeconds, number)) {
    return WholeNumberFault("--printer-wait", value, 1, kLongestPrinterWaitSeconds);
  }
  seconds = int(number);
  return std::string();
}

// The callbacks write into `options` directly, so after a Fault it may hold part of the command
// line and should not be used. `error` carries the reason.
CommandLine ParseCommandLine(int argc, const char* const* argv, HostOptions& options,
                             std::string& error) {
  MainParser main(options);
  std::vector<std::string> words;
  switch (main.Parser().Parse(argc, argv, words, error)) {
    case CommandParser::Parsed::Fault:
      return CommandLine::Fault;
    case CommandParser::Parsed::Help:
      return CommandLine::Help;
    case CommandParser::Parsed::Run:
      break;
  }
  // Comes before the version is looked at, so "--version a b" is a fault, while "--version a"
  // still shows the version. The message names the second word, the first one too many.
  if (words.size() > 1) {
    error = "unexpected argument '" + words[1] + "' (one FILE to open; options start with --)";
    return CommandLine::Fault;
  }
  if (!words.empty()) options.startFile = words.front();
  return main.Version() ? CommandLine::Version : CommandLine::Run;
}

// The parser needs options to refer to, though nothing is parsed here. `unused` is declared first
// so that it outlives the temporary parser.
std::string UsageText() {
  HostOptions unused;
  return MainParser(unused).Parser().Help();
}

// Ends with a line break, as the licence text does, so it can be printed as it is.
std::string VersionText() {
  std::string text = "vellomir ";
  text += VELLOMIR_VERSION;
  text += '\n';
  text += kLicence;
  return text;
}

}  // namespace vellomir
