#include "cli/options.h"

#include <optional>
#include <string_view>

#include "printers/host_printer.h"
#include "files/screenshot.h"

namespace vellomir {

namespace {

// Reads the options one by one; an option's value is the next word or follows '='.
class OptionReader {
 public:
  OptionReader(int argc, const char* const* argv, HostOptions& options, std::string& error)
      : argc_(argc), argv_(argv), options_(options), error_(error) {}

  CommandLine Read() {
    for (index_ = 1; index_ < argc_; ++index_) {
      std::string_view word = argv_[index_];
      value_.reset();
      if (auto equals = word.find('=');
          word.starts_with("--") && equals != std::string_view::npos) {
        value_ = std::string(word.substr(equals + 1));
        word = word.substr(0, equals);
      }
      name_ = std::string(word);
      auto outcome = ReadOption();
      if (outcome != CommandLine::Run) return outcome;
    }
    return CommandLine::Run;
  }

 private:
  CommandLine ReadOption() {
    if (name_ == "--help" || name_ == "-h") return Flag(CommandLine::Help);
    if (name_ == "--version") return Flag(CommandLine::Version);
    if (name_ == "--headless") {
      options_.frontend = Frontend::Headless;
      return Flag(CommandLine::Run);
    }
    if (name_ == "--desktop") {
      options_.fromDesktop = true;
      return Flag(CommandLine::Run);
    }
    std::string value;
    if (name_ == "--keys") return Value(value) ? Set(options_.keysPath, value) : Fault();
    if (name_ == "--screenshot") return Value(value) ? Screenshot(value) : Fault();
    if (name_ == "--drive") return Value(value) ? Drive(value) : Fault();
    if (name_ == "--resources") return Value(value) ? Set(options_.resourceFolder, value) : Fault();
    if (name_ == "--printer") return Value(value) ? Printer(value) : Fault();
    if (name_ == "--delay-us") {
      return Value(value) && Number(value, 0, kLongestDelayUnitMicros, options_.delayUnitMicros)
                 ? CommandLine::Run
                 : Fault();
    }
    if (name_ == "--scale") {
      int64_t scale = 0;
      if (!Value(value) || !Number(value, 1, kLargestScale, scale)) return Fault();
      options_.scale = int(scale);
      return CommandLine::Run;
    }
    if (name_.starts_with("-")) return Fault("unknown option " + name_);
    return Fault("unexpected argument '" + name_ + "' (options start with --)");
  }

  CommandLine Flag(CommandLine outcome) {
    if (value_) return Fault(name_ + " takes no value");
    return outcome;
  }

  bool Value(std::string& value) {
    if (value_) {
      value = *value_;
    } else if (index_ + 1 < argc_) {
      value = argv_[++index_];
    } else {
      Fault(name_ + " needs a value");
      return false;
    }
    if (value.empty()) {
      Fault(name_ + " needs a value");
      return false;
    }
    return true;
  }

  static CommandLine Set(std::string& field, const std::string& value) {
    field = value;
    return CommandLine::Run;
  }

  bool Number(const std::string& text, int64_t least, int64_t most, int64_t& number) {
    int64_t value = 0;
    bool digits = !text.empty() && text.size() <= 12;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (digits) {
      for (char c : text) value = value * 10 + (c - '0');
    }
    if (!digits || value < least || value > most) {
      Fault(name_ + " needs a whole number from " + std::to_string(least) + " to " +
            std::to_string(most) + ", not '" + text + "'");
      return false;
    }
    number = value;
    return true;
  }

  CommandLine Screenshot(const std::string& path) {
    if (!ScreenshotFormatOf(path)) {
      return Fault("--screenshot " + path + ": unknown picture format (use .png, .pbm or .txt)");
    }
    options_.screenshotPath = path;
    return CommandLine::Run;
  }

  CommandLine Printer(const std::string& value) {
    PrinterDestination destination;
    std::string why;
    if (!ParsePrinterDestination(value, destination, why)) return Fault(why);
    options_.printerPath = value;
    return CommandLine::Run;
  }

  CommandLine Drive(const std::string& value) {
    // The letter is read as ASCII: isalpha and toupper would follow the locale, whose other
    // letters name no drive.
    const char letter = value.empty() ? '\0' : value[0];
    const int drive = (letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter) - 'A';
    const bool lettered = value.size() >= 3 && value[1] == '=' && drive >= 0 && drive < kDriveCount;
    if (!lettered) return Fault("--drive needs a drive letter and a folder, as in C=work");
    options_.driveFolders[size_t(drive)] = value.substr(2);
    return CommandLine::Run;
  }

  // The fault already recorded (by Value or Number), or a new one.
  CommandLine Fault() { return CommandLine::Fault; }
  CommandLine Fault(const std::string& what) {
    error_ = what;
    return CommandLine::Fault;
  }

  int argc_;
  const char* const* argv_;
  HostOptions& options_;
  std::string& error_;
  int index_ = 1;
  std::string name_;
  std::optional<std::string> value_;
};

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, HostOptions& options,
                             std::string& error) {
  return OptionReader(argc, argv, options, error).Read();
}

std::string UsageText() {
  return "Usage: vellomir [options]\n"
         "       vellomir print|convert|font-import ... (below)\n"
         "A page-design program on a 640 x 200 monochrome screen, driven by the keyboard.\n"
         "\n"
         "  --headless          run without a window; keys come from --keys\n"
         "  --keys FILE         type the keys of this key script first (see README.md)\n"
         "  --screenshot FILE   when the key script has run out, write the screen and end\n"
         "                      (.png, .pbm or .txt for the text read back)\n"
         "  --drive L=DIR       map drive L: to the folder DIR (repeatable; C: is the\n"
         "                      current folder unless mapped, started in the home folder\n"
         "                      the Vellomir folder of the documents folder)\n"
         "  --desktop           C: is the documents' Vellomir folder unless mapped, as the\n"
         "                      menu entry starts it\n"
         "  --resources DIR     where resource files are found when not in the current\n"
         "                      directory (default: the installed ones beside the program,\n"
         "                      else the built ones)\n"
         "  --delay-us N        length of one delay unit in microseconds (window 45,\n"
         "                      headless 0)\n"
         "  --printer DEST      where printed pages go (default image:.):\n"
         "                        image:DIR     a PNG of each printed sheet, print-0001.png...\n"
         "                        file:PATH     the printer's bytes, unchanged (or just PATH)\n"
         "                        device:PATH   a printer device, such as /dev/usb/lp0\n"
         "                        pipe:COMMAND  each job into COMMAND's standard input,\n"
         "                                      such as 'lp -d QUEUE -o raw'\n"
         "  --scale N           window size: N times 640 x 400 (default: 2 if it fits, else 1)\n"
         "  --help, -h          show this text\n"
         "  --version           show the version\n"
         "\n"
         "  vellomir print NAME.PG1 [--printer DEST] [--model N] [--resources DIR]\n"
         "                      print one page file without the window, with printer model\n"
         "                      N (0 to 11; default: the settings file's, else 0)\n"
         "  vellomir font-import FONT --size N [--wide] -o NAME.CHR\n"
         "                      make a font file from a TrueType, OpenType, BDF or PCF font\n"
         "                      rendered at N lines (1..40); 'font-import --help' says more\n"
         "  vellomir convert IN OUT\n"
         "                      pages, templates and MacPaint pictures to and from PNG and\n"
         "                      PBM; 'convert --help' says more\n"
         "\n"
         "Exit status: 0 done, 1 a screenshot or printed output could not be written or\n"
         "there is no display for the window (for print: a byte the printer did not take),\n"
         "2 a bad option or key script.\n";
}

std::string VersionText() {
  return std::string("vellomir ") + VELLOMIR_VERSION + "\n";
}

}  // namespace vellomir
