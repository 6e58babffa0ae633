/*
 * Runs the options screen, where four settings are selected with the arrows and changed in place.
 * OptionsCommand offers each key to the kOptionKeys table first, which moves the selection or
 * toggles a two-valued setting; RETURN opens line input for the extension or the path, and ESC
 * leaves. Changes go into app.settings at once, and a path also changes the platform's current
 * drive and directory, so leaving with ESC undoes nothing. The line inputs share the shell's one
 * entry buffer, which has to be filled again before each use.
 */
#include "design/options.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "app/app.h"
#include "shell/key_actions.h"
#include "shell/line_input.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

// The values index kOptionRows and kBarTopLines and set the order in which the arrows go round.
enum Option { kExtension = 0, kFormat, kRulerReading, kPath, kOptionCount };

constexpr int kLabelColumn = 19;
constexpr int kValueColumn = 62;
constexpr int kOptionRows[kOptionCount] = {3, 5, 7, 14};
// Each is 8 x the option's row - 1, so row 3 gives 23: a bar of 10 lines covers the 8 lines of
// text and one line above and below.
constexpr int kBarTopLines[kOptionCount] = {23, 39, 55, 111};
constexpr int kBarWidthBytes = 42;
constexpr int kBarHeightLines = 10;
constexpr int kPathRow = 16;
constexpr int kPathMaxChars = 57;
// The path text stays clear of the frame's right edge, which runs through column 77.
constexpr int kPathShownChars = 58;
constexpr int kExtensionChars = 3;

constexpr const char* kChangePrompt = "Up / Down arrows select option. Press [RETURN] to change";
constexpr const char* kTogglePrompt = "Up / Down arrows select option. Left / Right change setting";
// Indexed by the setting's value. The names are padded to one length, so that the shorter one
// wipes out the longer when toggled.
constexpr const char* kFormatNames[] = {"PRINTSHOP  ", "PRINTMASTER"};
constexpr const char* kReadingNames[] = {"INCHES     ", "CENTIMETERS"};

// The opening reading is kept to tell on leaving whether the rulers are out of date; a reading
// toggled there and back counts as unchanged.
struct OptionsScreen {
  App& app;
  int option = kExtension;
  RulerReading openingReading = RulerReading::Inches;
};

void ShowExtension(App& app) {
  WriteTextAt(app.platform, kOptionRows[kExtension], kValueColumn,
              {app.settings.loadPageExtension.data(), kExtensionChars});
}

void ShowFormat(App& app) {
  WriteTextAt(app.platform, kOptionRows[kFormat], kValueColumn,
              kFormatNames[int(app.settings.shapeInputFormat)]);
}

void ShowRulerReading(App& app) {
  WriteTextAt(app.platform, kOptionRows[kRulerReading], kValueColumn,
              kReadingNames[int(app.settings.rulerReading)]);
}

// The drive letter, ":" and the current directory as the platform reports it ("C:" at the
// root, "C:FONTS\OLD" below it). Returns its length.
int PathText(Platform& platform, char (&text)[2 + kDirectoryBytes]) {
  char directory[kDirectoryBytes] = {};
  platform.CurrentDirectory(0, directory);
  text[0] = char('A' + platform.CurrentDrive());
  text[1] = ':';
  // The whole buffer is copied, its closing zero included, so the text can be used as a C string.
  std::memcpy(text + 2, directory, sizeof directory);
  return 2 + int(std::strlen(directory));
}

// Always writes 58 characters, cut or padded with blanks, so that a shorter path or a refused
// entry leaves nothing behind.
void ShowPath(App& app) {
  char text[2 + kDirectoryBytes];
  const int length = std::min(PathText(app.platform, text), kPathShownChars);
  char shown[kPathShownChars];
  std::fill(std::begin(shown), std::end(shown), ' ');
  std::memcpy(shown, text, size_t(length));
  WriteTextAt(app.platform, kPathRow, kLabelColumn, {shown, sizeof shown});
}

// Draws no highlight bar; the caller adds the first one afterwards, since the view is cleared
// here.
void OpenScreen(App& app) {
  ClearView(app.platform);
  DrawScreenBox(app.platform, 140, 19, 627, 140, PlotMode::Set);
  DrawScreenBox(app.platform, 144, 21, 623, 122, PlotMode::Set);
  DrawScreenBox(app.platform, 144, 124, 623, 138, PlotMode::Set);
  Platform& platform = app.platform;
  WriteTextAt(platform, kOptionRows[kExtension], kLabelColumn,
              "LOAD PAGE EXTENTION _____________________  ");
  WriteTextAt(platform, kOptionRows[kFormat], kLabelColumn,
              "SHAPE INPUT FORMAT ______________________  ");
  WriteTextAt(platform, kOptionRows[kRulerReading], kLabelColumn,
              "RULER READING ___________________________  ");
  WriteTextAt(platform, kOptionRows[kPath], kLabelColumn, "I/O TRANSFER PATH");
  ShowExtension(app);
  ShowFormat(app);
  ShowRulerReading(app);
  ShowPath(app);
}

// Drawing the bar a second time in the same place takes it away, so calls for an option must come
// in pairs.
void ToggleBar(App& app, int option) {
  DrawHighlightBar(app.platform, kBarTopLines[option], kLabelColumn, kBarWidthBytes,
                   kBarHeightLines);
}

void ShowOptionPrompt(OptionsScreen& screen) {
  const bool toggles = screen.option == kFormat || screen.option == kRulerReading;
  WritePrompt(screen.app.platform, kPromptRow1, toggles ? kTogglePrompt : kChangePrompt);
}

// Expects the bar to be on the current option: the first toggle removes it there, the second sets
// it on the new one. The option has to change before the prompt is chosen from it.
void SelectOption(OptionsScreen& screen, int option) {
  ToggleBar(screen.app, screen.option);
  screen.option = option;
  ToggleBar(screen.app, screen.option);
  ShowOptionPrompt(screen);
}

void PreviousOption(OptionsScreen& screen) {
  // Adding kOptionCount - 1 steps back without going negative: from 0, (0 + 3) % 4 = 3, the last
  // option.
  SelectOption(screen, (screen.option + kOptionCount - 1) % kOptionCount);
}

void NextOption(OptionsScreen& screen) {
  SelectOption(screen, (screen.option + 1) % kOptionCount);
}

// With two values to a setting, Left and Right do the same; on the extension and the path neither
// changes anything.
void ToggleSetting(OptionsScreen& screen) {
  Settings& settings = screen.app.settings;
  if (screen.option == kFormat) {
    settings.shapeInputFormat = settings.shapeInputFormat == ShapeFormat::PrintShop
                                    ? ShapeFormat::PrintMaster
                                    : ShapeFormat::PrintShop;
    ShowFormat(screen.app);
  } else if (screen.option == kRulerReading) {
    settings.rulerReading = settings.rulerReading == RulerReading::Inches
                                ? RulerReading::Centimeters
                                : RulerReading::Inches;
    ShowRulerReading(screen.app);
  }
}

constexpr auto kOptionKeys = KeyActionsOf<OptionsScreen>({
    {KeyCommand::Up, PreviousOption},
    {KeyCommand::Down, NextOption},
    {KeyCommand::Left, ToggleSetting},
    {KeyCommand::Right, ToggleSetting},
});

void EnterExtension(App& app) {
  WritePrompt(app.platform, kPromptRow1, "Enter new load page extention. (1 - 3) characters.");
  EntryBuffer& entry = app.shell.entry;
  entry.maximum = kExtensionChars;
  // The entry starts from the present extension, so RETURN can be pressed after changing a single
  // character.
  std::copy_n(app.settings.loadPageExtension.begin(), kExtensionChars, entry.text.begin());
  app.platform.SetCursor(uint8_t(kOptionRows[kExtension]), uint8_t(kValueColumn));
  LineInput(app.platform, entry);
  // A count of 0 keeps the old extension. Otherwise all three characters are taken, so a shorter
  // extension brings its blanks along.
  if (entry.count > 0) {
    std::copy_n(entry.text.begin(), kExtensionChars, app.settings.loadPageExtension.begin());
  }
  // Also after ESC, which leaves whatever was typed on the screen.
  ShowExtension(app);
}

// Drive letters name drives A: to Z:; anything else names none.
int DriveOfLetter(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  // One past the last drive index, which EnterPath tests for before it selects a drive.
  return kDriveCount;
}

// Changes to `directory` taken from the root of the current drive.
bool ChangeFromRoot(Platform& platform, const char* directory) {
  // The second change is relative, so the root must come first. An empty directory gives false,
  // with the root already made current.
  return platform.ChangeDirectory("\\") && directory[0] != 0 && platform.ChangeDirectory(directory);
}

// Asks until a path is accepted or the entry comes back empty.
void EnterPath(App& app) {
  Platform& platform = app.platform;
  WritePrompt(platform, kPromptRow1, "Enter I/O transfer path (1 - 57) characters.");
  EntryBuffer& entry = app.shell.entry;
  for (;;) {
    // The entry starts from the path text, written again so that the screen shows what the
    // entry holds (an entry that was refused is still on the screen).
    ShowPath(app);
    char shown[2 + kDirectoryBytes];
    const int shownLength = std::min(PathText(platform, shown), kPathMaxChars);
    entry.maximum = kPathMaxChars;
    // Blanks first, or the rest of an earlier, longer entry would follow the path.
    std::fill_n(entry.text.begin(), kPathMaxChars, ' ');
    std::copy_n(shown, shownLength, entry.text.begin());
    platform.SetCursor(uint8_t(kPathRow), uint8_t(kLabelColumn));
    LineInput(platform, entry);
    if (entry.count == 0) break;

    std::string_view typed(entry.text.data(), kPathMaxChars);
    // Cuts the trailing blanks. For an entry of blanks alone find_last_not_of gives npos, and npos
    // + 1 wraps to 0, leaving an empty text.
    typed = typed.substr(0, typed.find_last_not_of(' ') + 1);
    if (typed.size() >= 2 && typed[1] == ':') {
      const int drive = DriveOfLetter(typed[0]);
      // The letter is tested first, so "1:" never reaches SelectDrive. Its result is compared as a
      // number of drives: C: is index 2 and needs at least 3. The drive is selected before the
      // directory is tried because ChangeFromRoot works on the current drive.
      if (drive >= kDriveCount || drive >= platform.SelectDrive(uint8_t(drive))) {
        WritePrompt(platform, kPromptRow3,
                    "The drive that you have entered is invalid. Please reenter.", Bell::After);
        continue;
      }
      typed.remove_prefix(2);
    }
    // A zero typed into the entry (an extended key) would cut the name short, and a second
    // drive would leave the current drive's root: either makes the path invalid.
    constexpr std::string_view kRefused("\0:", 2);
    const bool whole = typed.find_first_of(kRefused) == std::string_view::npos;
    // Zeroed and longer than any entry, so the copied name is always ended by a zero.
    char directory[kDirectoryBytes] = {};
    static_assert(kPathMaxChars < kDirectoryBytes);
    std::copy(typed.begin(), typed.end(), directory);
    if (whole && ChangeFromRoot(platform, directory)) {
      // Kept without the drive letter, as the directory to go back to when a later entry is
      // refused.
      std::memcpy(app.settings.fallbackPath.data(), directory, sizeof directory);
      break;
    }
    // The failed attempt may have left the root current, so the last accepted directory is tried
    // again before the next round shows the path.
    ChangeFromRoot(platform, app.settings.fallbackPath.data());
    WritePrompt(platform, kPromptRow3, "The path that you have entered is invalid. Please reenter.",
                Bell::After);
  }
  ShowPath(app);
  // A complaint about an earlier entry stays on this row during reentry and is cleared only here.
  BlankPrompt(platform, kPromptRow3);
}

void ChangeOption(OptionsScreen& screen) {
  if (screen.option == kExtension) {
    EnterExtension(screen.app);
  } else if (screen.option == kPath) {
    EnterPath(screen.app);
  } else {
    return;  // RETURN keeps a toggled setting
  }
  // The line input's own prompt took this row, so the option's prompt is put back.
  ShowOptionPrompt(screen);
}

}  // namespace

void OptionsCommand(App& app) {
  OptionsScreen screen{app, kExtension, app.settings.rulerReading};
  OpenScreen(app);
  WritePrompt(app.platform, kPromptRow1, kChangePrompt);
  WritePrompt(app.platform, kPromptRow2, "Press [ESC] to exit.");
  // Sets the first bar, which SelectOption needs in place before it can move it.
  ToggleBar(app, screen.option);
  for (;;) {
    // Drops keys typed ahead, so keys that piled up while the last one was handled do not run on.
    app.platform.FlushKeys();
    const Key key = app.platform.ReadKey();
    if (DispatchKey(kOptionKeys, key, screen)) continue;
    if (key.character == kCharEscape) break;
    if (key.character == kCharReturn) ChangeOption(screen);
  }
  // A changed ruler reading has the rulers drawn again (the moved form then redraws them);
  // otherwise the moved form only copies the view, as the plain form would.
  if (app.settings.rulerReading != screen.openingReading) app.rulerMarks = RulerMarks{};
  RefreshView(app, Refresh::Moved);
}

}  // namespace vellomir
