#include "app/startup.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "design/status_rows.h"
#include "fonts/font_file.h"
#include "page/view.h"
#include "print/printer_table.h"
#include "app/app.h"
#include "app/credits.h"
#include "shell/screen.h"
#include "app/title_drawing.h"
#include "symbols/template_file.h"

namespace vellomir {
namespace {

constexpr char kTitleFileName[] = "title   .scr";
constexpr char kRulerFileName[] = "rulers  .dat";
constexpr char kCentimetreRulerFileName[] = "rulerscm.dat";
constexpr char kScreenFileName[] = "screen  .scr";
constexpr char kSettingsFileName[] = "vellomir.cfg";
constexpr std::array<char, 12> kDefaultTemplateName = {'d', 'e', 'f', 'a', 'u', 'l',
                                                       't', ' ', '.', 's', 'y', 'm'};

constexpr std::string_view kNoColourCardMessage =
    "You must have a Color Graphics Card to run VELLOMIR.";
constexpr std::string_view kOldDosMessage = "You must have DOS ver. 2.00 or newer to run VELLOMIR.";
constexpr std::string_view kNoTitleMessage = "I am unable to continue without TITLE.SCR file.";
constexpr std::string_view kNoRulersMessage = "I am unable to continue without RULERS.DAT file.";
constexpr std::string_view kNoFontMessage = "I am unable to continue without DEFAULT.CHR file.";
constexpr std::string_view kNoScreenMessage = "I am unable to continue without SCREEN.SCR file.";
constexpr std::string_view kNoPrinterTableMessage =
    "I am unable to continue without PRINTERS.DAT file.";
constexpr std::string_view kNoTemplateMessage = "I am unable to continue without DEFAULT.SYM file.";

enum class FileRead { Done, NotOpened };

// Opens `name` read-only and reads at most `bytes` bytes into `destination`. A shorter file
// leaves the rest of the destination as it was; only the opening can fail.
FileRead ReadResource(Platform& platform, const char* name, uint8_t* destination, size_t bytes) {
  const FileHandle handle = platform.OpenFile(name);
  if (handle == kNoHandle) return FileRead::NotOpened;
  platform.ReadFile(handle, destination, bytes);
  platform.CloseFile(handle);
  return FileRead::Done;
}

enum class Backdrop {
  AsStarted,  // the checks before the graphics mode: the screen is the caller's
  Cleared,    // later: the title, credits or main screen give way to the message
};

Start FailStart(App& app, std::string_view message, Backdrop backdrop) {
  Platform& platform = app.platform;
  if (backdrop == Backdrop::Cleared) platform.SetVideoMode(kGraphicsMode);
  WriteTextAt(platform, kFailureRow, kFailureColumn, message);
  platform.WriteCharacter(kCharBell);
  platform.Delay(kLongPauseUnits);
  for (int row : {kPromptRow1, kPromptRow2, kPromptRow3}) BlankPrompt(platform, row);
  platform.FlushKeys();
  platform.ReadKey();
  return Start::Failed;
}

void RecordStartPlace(App& app) {
  Platform& platform = app.platform;
  app.shell.startDrive = platform.CurrentDrive();
  char directory[kDirectoryBytes] = {};
  if (!platform.CurrentDirectory(0, directory)) directory[0] = 0;
  directory[kDirectoryBytes - 1] = 0;
  std::copy(std::begin(directory), std::end(directory), app.shell.startDirectory.begin());
  app.settings.fallbackPath = app.shell.startDirectory;
}

void ShowCredits(Platform& platform) {
  for (int i = 0; i < kCreditLineCount; ++i) {
    platform.SetCursor(kCreditFirstRow + i, kCreditColumn);
    platform.WriteString(kCreditLines[i]);
  }
  platform.Delay(kLongPauseUnits);
}

FileRead ShowMainScreen(Platform& platform) {
  // Read into a zeroed picture first, so that a short file blanks the rest of the screen.
  std::array<uint8_t, kVideoBytes> picture{};
  const FileRead read = ReadResource(platform, kScreenFileName, picture.data(), picture.size());
  if (read == FileRead::Done) std::memcpy(platform.VideoMemory(), picture.data(), picture.size());
  return read;
}

// The printer index is the first byte of the settings file, 0 without the file; a byte
// above 11 names no model and is taken as 0.
void ReadSettings(App& app) {
  std::array<uint8_t, kSettingsFileBytes> file{};
  if (ReadResource(app.platform, kSettingsFileName, file.data(), file.size()) == FileRead::Done) {
    app.settings.printerIndex = PrinterIndexOf(file[0]);
  }
}

}  // namespace

Start StartUp(App& app) {
  Platform& platform = app.platform;
  platform.SetSearchArea(app.shell.searchArea.data());
  RecordStartPlace(app);

  if (platform.EquipmentWord() & kEquipmentNoColourCard) {
    return FailStart(app, kNoColourCardMessage, Backdrop::AsStarted);
  }
  if (platform.DosMajorVersion() < kFirstDosMajorVersion) {
    return FailStart(app, kOldDosMessage, Backdrop::AsStarted);
  }
  platform.SetVideoMode(kGraphicsMode);

  {
    TitleFile title{};
    if (ReadResource(platform, kTitleFileName, title.data(), title.size()) != FileRead::Done) {
      return FailStart(app, kNoTitleMessage, Backdrop::Cleared);
    }
    DrawTitle(platform, title);
  }
  ShowCredits(platform);

  if (ReadResource(platform, kRulerFileName, app.rulers.bytes.data(), app.rulers.bytes.size()) !=
      FileRead::Done) {
    return FailStart(app, kNoRulersMessage, Backdrop::Cleared);
  }
  app.centimetreRulers.loaded =
      ReadResource(platform, kCentimetreRulerFileName, app.centimetreRulers.images.bytes.data(),
                   app.centimetreRulers.images.bytes.size()) == FileRead::Done;
  if (ReadFontFile(platform, app.font.name.data(), app.font) != FontRead::Loaded) {
    return FailStart(app, kNoFontMessage, Backdrop::Cleared);
  }
  if (ShowMainScreen(platform) != FileRead::Done) {
    return FailStart(app, kNoScreenMessage, Backdrop::Cleared);
  }
  ReadSettings(app);
  if (ReadPrinterRecord(platform, app.settings.printerIndex, app.printer) != TableRead::Read) {
    return FailStart(app, kNoPrinterTableMessage, Backdrop::Cleared);
  }
  if (!LoadTemplate(app, kDefaultTemplateName)) {
    return FailStart(app, kNoTemplateMessage, Backdrop::Cleared);
  }

  RefreshView(app, Refresh::Moved);
  // The picture holds the status labels only; the page digits say "page 1 of 1" from the start.
  ShowPageDigits(app);
  return Start::Ready;
}

}  // namespace vellomir
