// The options screen from the main menu: its four options and the bar that moves between them,
// the toggled settings, the extension entry and the I/O transfer path entry over mapped drives.
#include "design/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "page/view.h"
#include "platform/platform.h"
#include "app/app.h"
#include "shell/screen.h"
#include "support/menu_keys.h"
#include "support/temp_drive.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::MenuKeys;
using testing::RunEnd;
using testing::ScreenRegion;
using testing::TempDrive;
using testing::TestMachine;

const std::string kOptionsRow = MenuKeys("Options") + " ";
// Up once from the first option reaches option 4, the path, and RETURN starts its entry.
const std::string kPathEntry = kOptionsRow + "Up Enter ";

const std::string kChangePrompt = "Up / Down arrows select option. Press [RETURN] to change";
const std::string kTogglePrompt = "Up / Down arrows select option. Left / Right change setting";
const std::string kExitPrompt = "Press [ESC] to exit.";
const std::string kExtensionPrompt = "Enter new load page extention. (1 - 3) characters.";
const std::string kPathPrompt = "Enter I/O transfer path (1 - 57) characters.";
const std::string kMenuPrompt = "Use arrow keys to position pointer, press [RETURN] to select.";
const std::string kBadDrive = "The drive that you have entered is invalid. Please reenter.";
const std::string kBadPath = "The path that you have entered is invalid. Please reenter.";

constexpr int kValueColumn = 62;
constexpr int kLabelColumn = 19;
constexpr int kPathRow = 16;
constexpr int kPathShownChars = 58;
constexpr int kBarTopLines[] = {23, 39, 55, 111};
constexpr int kBarWidthBytes = 42;
constexpr int kBarHeightLines = 10;
constexpr uint8_t kDriveA = 0;
constexpr uint8_t kDriveC = 2;
constexpr uint8_t kDriveD = 3;

std::string Padded(std::string text, size_t width = kPromptWidth) {
  text.resize(width, ' ');
  return text;
}

// A machine with drives A:, C: and D:, each a temporary folder; C: holds the folders FONTS,
// FONTS\OLD and WORK, D: the folder WORK. It starts on C: at the root.
struct OptionsMachine {
  TempDrive driveA;
  TempDrive driveD;
  TestMachine machine{[this](PlatformConfig& config) {
    config.driveFolders[kDriveA] = driveA.Path().string();
    config.driveFolders[kDriveD] = driveD.Path().string();
  }};

  OptionsMachine() {
    std::filesystem::create_directories(machine.drive().Path() / "FONTS" / "OLD");
    std::filesystem::create_directories(machine.drive().Path() / "WORK");
    std::filesystem::create_directories(driveD.Path() / "WORK");
  }

  App& app() { return machine.app(); }

  // Start-up, `prepare`, then the main menu until the keys run out.
  void Run(std::string_view keys, const std::function<void(App&)>& prepare = {}) {
    machine.Type(keys);
    EXPECT_EQ(machine.RunMenu(prepare).end, RunEnd::Stopped);
  }

  std::string Prompt(int row) const { return machine.Text(row, kPromptColumn, kPromptWidth); }
  std::string PathShown() const { return machine.Text(kPathRow, kLabelColumn, kPathShownChars); }
  std::string Directory() {
    char directory[kDirectoryBytes] = {};
    EXPECT_TRUE(machine.platform().CurrentDirectory(0, directory));
    return directory;
  }
  std::string Fallback() { return app().settings.fallbackPath.data(); }

  // The option (0..3) under the bar, or -1 when no option, or more than one, has it. A bar
  // line is all lit where the screen is otherwise dark: the line above each label.
  int BarOption() const {
    int found = -1;
    for (int option = 0; option < 4; ++option) {
      const auto line =
          machine.ScreenBytes(ScreenRegion{kLabelColumn, kBarTopLines[option], kBarWidthBytes, 1});
      const bool lit = std::all_of(line.begin(), line.end(), [](uint8_t b) { return b == 0xFF; });
      if (!lit) continue;
      if (found >= 0) return -1;
      found = option;
    }
    return found;
  }
};

TEST(Options, ScreenShowsTheOptionsWithTheBarOnTheFirst) {
  OptionsMachine options;
  options.Run(kOptionsRow);
  const TestMachine& machine = options.machine;
  EXPECT_EQ(machine.Text(3, kLabelColumn, 46), "LOAD PAGE EXTENTION _____________________  mac");
  EXPECT_EQ(machine.Text(5, kLabelColumn, 54),
            "SHAPE INPUT FORMAT ______________________  PRINTSHOP  ");
  EXPECT_EQ(machine.Text(7, kLabelColumn, 54),
            "RULER READING ___________________________  INCHES     ");
  EXPECT_EQ(machine.Text(14, kLabelColumn, 17), "I/O TRANSFER PATH");
  EXPECT_EQ(options.PathShown(), Padded("C:", kPathShownChars));
  EXPECT_EQ(options.Prompt(kPromptRow1), Padded(kChangePrompt));
  EXPECT_EQ(options.Prompt(kPromptRow2), Padded(kExitPrompt));
  EXPECT_EQ(options.BarOption(), 0);
  // The frames: the outer one's corners and the inner ones' right edges beside the path.
  EXPECT_TRUE(machine.Dot(140, 19));
  EXPECT_TRUE(machine.Dot(627, 140));
  EXPECT_TRUE(machine.Dot(623, 21));
  for (int y = 124; y <= 138; ++y) EXPECT_TRUE(machine.Dot(623, y)) << y;
}

TEST(Options, UpAndDownMoveTheBarAndWrapBetweenTheFirstAndLast) {
  struct Case {
    const char* keys;
    int option;
    const std::string& prompt;
  };
  const Case cases[] = {
      {"", 0, kChangePrompt},
      {"Down", 1, kTogglePrompt},
      {"Down Down", 2, kTogglePrompt},
      {"Down Down Down", 3, kChangePrompt},
      {"Down Down Down Down", 0, kChangePrompt},
      {"Up", 3, kChangePrompt},
      {"Up Up", 2, kTogglePrompt},
      {"Up Down", 0, kChangePrompt},
      {"Kp2 \"x\" Home F1 PgDn", 0, kChangePrompt},  // keys without a meaning here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    OptionsMachine options;
    options.Run(kOptionsRow + (c.keys));
    EXPECT_EQ(options.BarOption(), c.option);
    EXPECT_EQ(options.Prompt(kPromptRow1), Padded(c.prompt));
  }
}

TEST(Options, LeftAndRightToggleTheFormatAndTheRulerReading) {
  struct Case {
    const char* keys;
    ShapeFormat format;
    RulerReading reading;
  };
  const Case cases[] = {
      {"Down Right", ShapeFormat::PrintMaster, RulerReading::Inches},
      {"Down Left", ShapeFormat::PrintMaster, RulerReading::Inches},
      {"Down Right Left", ShapeFormat::PrintShop, RulerReading::Inches},
      {"Down Right Enter", ShapeFormat::PrintMaster, RulerReading::Inches},
      // The value holds when the bar moves on, and comes back with it.
      {"Down Right Down", ShapeFormat::PrintMaster, RulerReading::Inches},
      {"Down Right Down Right Up", ShapeFormat::PrintMaster, RulerReading::Centimeters},
      {"Down Down Right Right Right", ShapeFormat::PrintShop, RulerReading::Centimeters},
      {"Right Left Up Right", ShapeFormat::PrintShop, RulerReading::Inches},  // no toggles
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    OptionsMachine options;
    options.Run(kOptionsRow + (c.keys));
    const Settings& settings = options.app().settings;
    EXPECT_EQ(settings.shapeInputFormat, c.format);
    EXPECT_EQ(settings.rulerReading, c.reading);
    EXPECT_EQ(options.machine.Text(5, kValueColumn, 11),
              c.format == ShapeFormat::PrintShop ? "PRINTSHOP  " : "PRINTMASTER");
    EXPECT_EQ(options.machine.Text(7, kValueColumn, 11),
              c.reading == RulerReading::Inches ? "INCHES     " : "CENTIMETERS");
  }
}

TEST(Options, ExtensionEntryTakesOneToThreeCharacters) {
  struct Case {
    const char* keys;
    const char* extension;
  };
  const Case cases[] = {
      {"Enter \"pg\" Enter", "pg "},  // filled up with a blank
      {"Enter \"tif\" Enter", "tif"},
      {"Enter \"tifx\" Enter", "tif"},  // a fourth character is refused
      {"Enter \"x\" Enter", "x  "},
      {"Enter Right Right Right Enter", "mac"},
      {"Enter Right \"Z\" Enter", "mZ "},
      {"Enter \"xyz\" Esc", "mac"},
      {"Enter Enter", "mac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    OptionsMachine options;
    options.Run(kOptionsRow + (c.keys));
    const auto& extension = options.app().settings.loadPageExtension;
    EXPECT_EQ(std::string(extension.begin(), extension.end()), c.extension);
    EXPECT_EQ(options.machine.Text(3, kValueColumn, 3), c.extension);
  }
}

TEST(Options, ExtensionEntryShowsItsPromptAndGivesTheOptionPromptBack) {
  OptionsMachine entering;
  entering.Run(kOptionsRow + ("Enter"));
  EXPECT_EQ(entering.Prompt(kPromptRow1), Padded(kExtensionPrompt));
  OptionsMachine entered;
  entered.Run(kOptionsRow + ("Enter \"pg\" Enter"));
  EXPECT_EQ(entered.Prompt(kPromptRow1), Padded(kChangePrompt));
  EXPECT_EQ(entered.BarOption(), 0);
}

// Each case: the keys typed into the path entry (which starts out holding the path text
// shown), and where that leaves the drive, the directory, the fall-back and the prompt rows.
struct PathCase {
  std::string keys;
  uint8_t drive;
  std::string directory;
  std::string fallback;
  std::string shown;  // the path text at row 16
  std::string row19;
  std::string row21;
  uint64_t bells;
};

void CheckPathCase(const PathCase& c) {
  SCOPED_TRACE(c.keys);
  OptionsMachine options;
  options.Run(kPathEntry + c.keys);
  EXPECT_EQ(options.machine.platform().CurrentDrive(), c.drive);
  EXPECT_EQ(options.Directory(), c.directory);
  EXPECT_EQ(options.Fallback(), c.fallback);
  EXPECT_EQ(options.PathShown(), Padded(c.shown, kPathShownChars));
  EXPECT_EQ(options.Prompt(kPromptRow1), Padded(c.row19));
  EXPECT_EQ(options.Prompt(kPromptRow3), Padded(c.row21));
  EXPECT_EQ(options.machine.Bells(), c.bells);
  EXPECT_EQ(options.BarOption(), 3);
}

TEST(Options, PathEntryThatEndsWithNothingNewChangesNothing) {
  const PathCase cases[] = {
      {"", kDriveC, "", "", "C:", kPathPrompt, "", 0},  // waiting in the entry
      {"Esc", kDriveC, "", "", "C:", kChangePrompt, "", 0},
      {"Enter", kDriveC, "", "", "C:", kChangePrompt, "", 0},
      {"\"WORK\" Esc", kDriveC, "", "", "C:", kChangePrompt, "", 0},
  };
  for (const PathCase& c : cases) CheckPathCase(c);
}

TEST(Options, PathEntryChangesDirectoryFromTheRootOfTheDrive) {
  const PathCase cases[] = {
      {"\"FONTS\" Enter", kDriveC, "FONTS", "FONTS", "C:FONTS", kChangePrompt, "", 0},
      {"\"fonts\\\\old\" Enter", kDriveC, "FONTS\\OLD", "fonts\\old", "C:FONTS\\OLD", kChangePrompt,
       "", 0},
      {"\"C:\\\\FONTS\" Enter", kDriveC, "FONTS", "\\FONTS", "C:FONTS", kChangePrompt, "", 0},
      // Without a drive the directory is taken from the root, not from the current one.
      {"\"FONTS\" Enter Enter \"WORK\" Enter", kDriveC, "WORK", "WORK", "C:WORK", kChangePrompt, "",
       0},
      {"\"D:WORK\" Enter", kDriveD, "WORK", "WORK", "D:WORK", kChangePrompt, "", 0},
      {"\"d:work\" Enter", kDriveD, "WORK", "work", "D:WORK", kChangePrompt, "", 0},
      // The entry holds the path text as shown, so Right keeps it.
      {"\"FONTS\" Enter Enter Right Right Right Right Right Right Right \"\\\\OLD\" Enter", kDriveC,
       "FONTS\\OLD", "FONTS\\OLD", "C:FONTS\\OLD", kChangePrompt, "", 0},
      {"\"A:\\\\\" Enter", kDriveA, "", "\\", "A:", kChangePrompt, "", 0},
  };
  for (const PathCase& c : cases) CheckPathCase(c);
}

TEST(Options, PathEntryRefusesAnInvalidDriveAndAsksAgain) {
  const PathCase cases[] = {
      {"\"B:WORK\" Enter", kDriveC, "", "", "C:", kPathPrompt, kBadDrive, 1},
      // Q: is not A: (drives run A: to Z:), though A: is there.
      {"\"Q:\" Enter", kDriveC, "", "", "C:", kPathPrompt, kBadDrive, 1},
      {"\"z:WORK\" Enter", kDriveC, "", "", "C:", kPathPrompt, kBadDrive, 1},
      {"\"1:WORK\" Enter", kDriveC, "", "", "C:", kPathPrompt, kBadDrive, 1},
      // Asked again: a good entry then clears the message.
      {"\"B:WORK\" Enter \"D:WORK\" Enter", kDriveD, "WORK", "WORK", "D:WORK", kChangePrompt, "",
       1},
      {"\"B:WORK\" Enter Esc", kDriveC, "", "", "C:", kChangePrompt, "", 1},
  };
  for (const PathCase& c : cases) CheckPathCase(c);
}

TEST(Options, PathEntryFallsBackToTheLastAcceptedPath) {
  const PathCase cases[] = {
      {"\"NOPE\" Enter", kDriveC, "", "", "C:", kPathPrompt, kBadPath, 1},
      {"\"FONTS\" Enter Enter \"NOPE\" Enter", kDriveC, "FONTS", "FONTS", "C:FONTS", kPathPrompt,
       kBadPath, 1},
      {"\"FONTS\" Enter Enter \"FONTS\\\\NOPE\" Enter", kDriveC, "FONTS", "FONTS", "C:FONTS",
       kPathPrompt, kBadPath, 1},
      // A drive alone selects the drive; its empty directory is then refused, and the last
      // accepted directory is sought on it (C: has a WORK too, D: no FONTS\OLD).
      {"\"C:\" Enter", kDriveC, "", "", "C:", kPathPrompt, kBadPath, 1},
      {"\"D:WORK\" Enter Enter \"C:\" Enter", kDriveC, "WORK", "WORK", "C:WORK", kPathPrompt,
       kBadPath, 1},
      {"\"C:FONTS\\\\OLD\" Enter Enter \"D:\" Enter", kDriveD, "", "FONTS\\OLD", "D:", kPathPrompt,
       kBadPath, 1},
      {"\"D:NOPE\" Enter", kDriveD, "", "", "D:", kPathPrompt, kBadPath, 1},
      // A second drive inside the directory, and blanks alone, are no path.
      {"\"C:D:WORK\" Enter", kDriveC, "", "", "C:", kPathPrompt, kBadPath, 1},
      {"\"  \" Enter", kDriveC, "", "", "C:", kPathPrompt, kBadPath, 1},
      {"\"..\" Enter", kDriveC, "", "", "C:", kPathPrompt, kBadPath, 1},
      // Asked again after the message; a good entry clears it.
      {"\"NOPE\" Enter \"WORK\" Enter", kDriveC, "WORK", "WORK", "C:WORK", kChangePrompt, "", 1},
  };
  for (const PathCase& c : cases) CheckPathCase(c);
}

TEST(Options, EscLeavesTheScreenAndShowsThePageAgain) {
  OptionsMachine options;
  const auto ink = [](App& app) {
    for (int k = 0; k < kPageBytes; k += 97) app.page.bytes[size_t(k)] = uint8_t(k);
    app.view = {5, 80};
    RefreshView(app, Refresh::Moved);
  };
  options.Run(kOptionsRow + ("Down Right Esc"), ink);
  const App& app = options.app();
  for (int k = 0; k < kViewHeightLines; ++k) {
    const auto shown = options.machine.ScreenBytes(
        ScreenRegion{kViewLeftColumn, kViewTopLine + k, kViewWidthBytes, 1});
    ASSERT_TRUE(std::equal(shown.begin(), shown.end(), app.page.Line(app.view.v + k) + app.view.h))
        << k;
  }
  EXPECT_EQ(options.Prompt(kPromptRow1), Padded(kMenuPrompt));
  EXPECT_EQ(app.settings.shapeInputFormat, ShapeFormat::PrintMaster);
  EXPECT_EQ(app.shell.menuRow, 16);
}

// Leaving the screen redraws the rulers only when the ruler reading is not what it was.
TEST(Options, LeavingRedrawsTheRulersOnlyForAChangedReading) {
  struct Case {
    const char* keys;
    bool redrawn;
  };
  const Case cases[] = {
      {"Esc", false},
      {"Down Right Esc", false},  // the shape format is no ruler matter
      {"Down Down Right Right Esc", false},
      {"Down Down Right Esc", true},
  };
  constexpr ScreenRegion kHorizontalRuler{kViewLeftColumn, kHorizontalRulerTopLine, kViewWidthBytes,
                                          kHorizontalRulerLines};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    OptionsMachine options;
    // Marks over the ruler that only a redraw of the ruler removes.
    const auto scribble = [](App& app) {
      for (int r = 0; r < kHorizontalRulerLines; ++r) {
        std::fill_n(ScreenLineBytes(app.platform, kHorizontalRulerTopLine + r) + kViewLeftColumn,
                    kViewWidthBytes, uint8_t(0x55));
      }
    };
    options.Run(kOptionsRow + (c.keys), scribble);
    const auto ruler = options.machine.ScreenBytes(kHorizontalRuler);
    const bool scribbled =
        std::all_of(ruler.begin(), ruler.end(), [](uint8_t b) { return b == 0x55; });
    EXPECT_EQ(scribbled, !c.redrawn);
  }
}

}  // namespace
}  // namespace vellomir
