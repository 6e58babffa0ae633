// The command line of vellomir. ParseCommandLine only reads and checks the words; files named
// by them (the key script, the folders) are looked at when the run is built.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dos_files.h"
#include "printers/paper.h"
#include "printers/printer_wait.h"

namespace vellomir {

enum class Frontend : uint8_t { Window, Headless };

struct HostOptions {
  Frontend frontend = Frontend::Window;
  std::string keysPath;        // empty: no key script
  std::string screenshotPath;  // empty: no final screenshot
  // Host folder of each drive A: (0) to Z: (25) as given; C: is the current folder unless
  // given.
  std::array<std::string, kDriveCount> driveFolders{};
  std::string resourceFolder;  // as given; empty: the installed or built resources
  // Started from the desktop's menu entry: C: unless mapped is the designs folder of the
  // user's documents, wherever the desktop started it.
  bool fromDesktop = false;
  int64_t delayUnitMicros = -1;  // -1: the frontend's own (window 45, headless 0)
  std::string printerPath;       // the --printer destination as given; empty: the default
  std::optional<Paper> paper;    // --paper for pdf: and cups:; unset: the system's
  int printerWaitSeconds = kPrinterWaitSeconds;  // --printer-wait
  int scale = 0;                 // 0: chosen to fit the desktop
  // A design page, template, font or MacPaint picture to open, as given: C: is its folder.
  std::string startFile;
};

constexpr int64_t kWindowDelayUnitMicros = 45;  // a delay unit on a 4.77 MHz PC
constexpr int64_t kLongestDelayUnitMicros = 1'000'000;
constexpr int kLargestScale = 16;

enum class CommandLine : uint8_t { Run, Help, Version, Fault };

// Fills `options`; on CommandLine::Fault `error` says what is wrong.
CommandLine ParseCommandLine(int argc, const char* const* argv, HostOptions& options,
                             std::string& error);

// --paper's value into `paper`; the fault when it names no paper, else empty. The program and
// `vellomir print` take it alike.
std::string ReadPaperOption(const std::string& value, std::optional<Paper>& paper);
extern const char kPaperHelp[];

// --printer-wait's value into `seconds`, alike for both; the fault, else empty.
std::string ReadPrinterWaitOption(const std::string& value, int& seconds);
extern const char kPrinterWaitHelp[];

// The --help and --version texts.
std::string UsageText();
std::string VersionText();

}  // namespace vellomir
