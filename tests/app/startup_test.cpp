// The start-up: machine checks, the resource files with their failure messages, the settings
// byte choosing the printer record, the first view and where the program was started.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "page/view.h"
#include "app/app.h"
#include "app/main_menu.h"
#include "app/program_exit.h"
#include "shell/screen.h"
#include "spine_support.h"
#include "support/fake_hosts.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::BuiltResource;
using testing::ResourceCopy;
using testing::RunEnd;
using testing::TestMachine;

// The drawing pauses 1517 times for 240 units, which is 364,080, and a single pause of 65,535 is
// added.
constexpr uint64_t kTitleAndCreditsUnits = 1517 * 240 + 65535;
constexpr int kMessageWidth = 60;
// Drives count from 0 for A:, so C: is 2. CurrentDirectory counts from 1 instead and takes 0 for
// the current drive, which is why D: is asked for as kDriveD + 1 in the last test.
constexpr uint8_t kDriveC = 2;
constexpr uint8_t kDriveD = 3;

// Filling up with blanks lets a whole field be compared, so text left standing to the right of a
// message fails the test. A text longer than the width would be cut.
std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// The start-up alone: Ready when it returned ready for the menu, Failed when it returned
// after a failed start, Waiting when it stopped at a key wait with no key left to type.
enum class Outcome { Ready, Failed, Waiting };
// The end of the run is looked at before the start's result: a run that stopped at a key wait did
// not come back from StartUp, so `start` would still hold its first value, Failed, and a wait
// would pass for a failed return.
Outcome RunStartUp(TestMachine& machine) {
  Start start = Start::Failed;
  if (machine.RunWithApp([&](App& app) { start = StartUp(app); }).end == RunEnd::Stopped) {
    return Outcome::Waiting;
  }
  return start == Start::Ready ? Outcome::Ready : Outcome::Failed;
}

struct MissingFile {
  const char* file;
  const char* message;
  uint64_t bells;  // the template loader rings its own bell first
};
constexpr MissingFile kMissingFiles[] = {
    {"title.scr", "I am unable to continue without TITLE.SCR file.", 1},
    {"rulers.dat", "I am unable to continue without RULERS.DAT file.", 1},
    {"default.chr", "I am unable to continue without DEFAULT.CHR file.", 1},
    {"screen.scr", "I am unable to continue without SCREEN.SCR file.", 1},
    {"printers.dat", "I am unable to continue without PRINTERS.DAT file.", 1},
    {"default.sym", "I am unable to continue without DEFAULT.SYM file.", 2},
};

// With no key to give, the run stops at the failed start's wait, with its screen standing.
TEST(StartUp, MissingResourceFile_ShowsItsMessageAtRow12AndWaits) {
  // Each case gets a fresh folder and a fresh machine, so exactly one file is missing at a time
  // and the bells counted belong to that case alone.
  for (const MissingFile& c : kMissingFiles) {
    SCOPED_TRACE(c.file);
    ResourceCopy resources;
    resources.Remove(c.file);
    TestMachine machine([&](PlatformConfig& config) { resources.Use(config); });
    EXPECT_EQ(RunStartUp(machine), Outcome::Waiting);
    // The row is read from column 0, not from the message's column, so the blanks to its left are
    // checked as well.
    EXPECT_EQ(machine.Text(kFailureRow, 0, kFailureColumn + kMessageWidth),
              std::string(kFailureColumn, ' ') + Padded(c.message, kMessageWidth));
    for (int row : {kPromptRow1, kPromptRow2, kPromptRow3}) {
      EXPECT_EQ(machine.TextRow(row), std::string(80, ' ')) << row;
    }
    EXPECT_EQ(machine.Bells(), c.bells);
    // The missing files are noticed after the change to graphics, unlike the machine checks below,
    // which refuse while the screen is still in text mode.
    EXPECT_EQ(machine.platform().VideoMode(), kGraphicsMode);
  }
}

TEST(StartUp, FailedStart_EndsAfterAnyKeyEscIncluded) {
  for (const MissingFile& c : kMissingFiles) {
    SCOPED_TRACE(c.file);
    ResourceCopy resources;
    resources.Remove(c.file);
    TestMachine machine([&](PlatformConfig& config) { resources.Use(config); });
    // Esc is the key that turns back from the menu's exit question. Here it must end the program
    // like any other key, and a run that asked that question would stop waiting instead of
    // returning.
    machine.Type("Esc");
    EXPECT_EQ(machine.RunProgram().end, RunEnd::Returned);
    EXPECT_FALSE(machine.KeysLeft());
    EXPECT_EQ(machine.platform().VideoMode(), kTextMode);
  }
}

TEST(StartUp, MissingSettingsFile_IsNoFailure) {
  TestMachine machine;
  // This is the precondition of the test: a new machine's drive has no settings file, so the
  // start-up really meets the missing one.
  EXPECT_FALSE(std::filesystem::exists(machine.drive() / "vellomir.cfg"));
  EXPECT_EQ(machine.RunProgram().end, RunEnd::Stopped);  // at the menu, waiting
  EXPECT_EQ(machine.Text(kPromptRow1, kPromptColumn, 61),
            Padded("Use arrow keys to position pointer, press [RETURN] to select.", 61));
  EXPECT_EQ(machine.Bells(), 0u);
}

TEST(StartUp, MachineChecks_RefuseOnTheScreenAsStarted) {
  struct Case {
    uint16_t equipmentWord;
    uint8_t dosMajorVersion;
    const char* message;
  };
  // Bits 4 and 5 of the equipment word give the video mode at power-on: 0x30 is monochrome, 0x10
  // is 40 columns and 0x20 is 80 columns in colour. The third case passes the display check with
  // 0x20, so only its DOS version can be the cause of the refusal.
  const Case cases[] = {
      {0x0030, 3, "You must have a Color Graphics Card to run VELLOMIR."},  // monochrome
      {0x0010, 3, "You must have a Color Graphics Card to run VELLOMIR."},  // 40 x 25 colour
      {0x0020, 1, "You must have DOS ver. 2.00 or newer to run VELLOMIR."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TestMachine machine([&](PlatformConfig& config) {
      config.equipmentWord = c.equipmentWord;
      config.dosMajorVersion = c.dosMajorVersion;
    });
    // The dollar sign ends the string for DOS output and is not shown, so ten characters stand on
    // the screen. They must still be there after the refusal, which shows that the screen was not
    // cleared.
    machine.platform().WriteString("C>vellomir$");  // what the screen held at the start
    EXPECT_EQ(RunStartUp(machine), Outcome::Waiting);
    EXPECT_EQ(machine.Text(0, 0, 10), "C>vellomir");
    EXPECT_EQ(machine.Text(kFailureRow, kFailureColumn, kMessageWidth),
              Padded(c.message, kMessageWidth));
    EXPECT_EQ(machine.Bells(), 1u);
    EXPECT_EQ(machine.DelayUnits(), 65535u);  // no title, only the failure's pause
    EXPECT_EQ(machine.platform().VideoMode(), kTextMode);
  }
}

TEST(StartUp, ShortTitleFile_StillMakesEveryPause) {
  // The drawing uses 1517 steps of two bytes, 3034 in all. So 0 leaves every step missing, 5 cuts
  // the third step after its first byte, and 3033 lacks only the very last byte. None of them is a
  // failed start.
  for (size_t bytes : {0, 5, 3033}) {
    SCOPED_TRACE(bytes);
    ResourceCopy resources;
    std::vector<uint8_t> title = BuiltResource("title.scr");
    title.resize(bytes);
    resources.Write("title.scr", title);
    TestMachine machine([&](PlatformConfig& config) { resources.Use(config); });
    EXPECT_EQ(RunStartUp(machine), Outcome::Ready);
    EXPECT_EQ(machine.DelayUnits(), kTitleAndCreditsUnits);
  }
}

// 429,615 units of 45 us: about 19.3 s, as long as on the PC the pauses were counted for.
// The clock is virtual, so the test takes no time.
TEST(StartUp, TitleAndCredits_TakeAbout19SecondsAt45Microseconds) {
  // The hosts are made here one by one, without a TestMachine, so that the clock and the display
  // can be read after the start-up and the length of a delay unit can be set.
  testing::ListedKeys keys;
  testing::CountingDisplay display;
  testing::VirtualClock clock;
  testing::CapturedPrinter printer;
  testing::TempDrive drive;
  PlatformConfig config;
  config.driveFolders[kDriveC] = drive.Path().string();
  config.resourceFolder = VELLOMIR_RESOURCE_BUILD_DIR;
  config.delayUnitMicros = 45;
  Platform platform(config, Hosts{keys, display, clock, printer});
  const auto app = std::make_unique<App>(platform);
  EXPECT_EQ(StartUp(*app), Start::Ready);
  EXPECT_EQ(platform.DelayUnitsElapsed(), kTitleAndCreditsUnits);
  // 429,615 units of 45 us are 19,332,675 us. The clock may differ from that by 20,000 us, about a
  // thousandth, while the count of units above must be exact.
  EXPECT_NEAR(static_cast<double>(clock.now), kTitleAndCreditsUnits * 45.0, 20'000.0);
  EXPECT_GT(display.presents, 500u);  // the drawing is seen growing, frame by frame
}

TEST(StartUp, SettingsByte_ChoosesThePrinterRecord) {
  struct Case {
    const char* what;
    bool settingsFile;
    std::vector<uint8_t> settings;
    size_t printerTableBytes;  // 0: the whole table
    uint8_t index;
    int record;  // -1: all zero
    size_t recordBytes;
  };
  // A table cut at 32 + 24 + 10 = 66 bytes holds its 32 leading bytes, record 0 and ten bytes of
  // record 1. The other fourteen bytes of that record must then be zero.
  const Case cases[] = {
      {"no settings file", false, {}, 0, 0, 0, 24},
      {"empty settings file", true, {}, 0, 0, 0, 24},
      {"index 3", true, {3, 9, 9}, 0, 3, 3, 24},
      {"the last record", true, {11}, 0, 11, 11, 24},
      // A byte naming no model of the table is taken as model 0.
      {"one past the table", true, {12}, 0, 0, 0, 24},
      {"far past the table", true, {255}, 0, 0, 0, 24},
      {"a table cut inside record 1", true, {1}, 32 + 24 + 10, 1, 1, 10},
      {"a settings file longer than 66 bytes", true, std::vector<uint8_t>(200, 2), 0, 2, 2, 24},
  };
  const std::vector<uint8_t> table = BuiltResource("printers.dat");
  // The offsets below rest on this size: 32 leading bytes and twelve records of 24 make 320, so 11
  // is the last index and 12 the first one past the table.
  ASSERT_EQ(table.size(), 320u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResourceCopy resources;
    if (c.printerTableBytes != 0) {
      resources.Write("printers.dat", {table.begin(), table.begin() + c.printerTableBytes});
    }
    TestMachine machine([&](PlatformConfig& config) { resources.Use(config); });
    // The file goes onto the machine's own drive, so it can be written only once the machine
    // exists, and it must be there before the start-up runs.
    if (c.settingsFile) machine.drive().WriteFile("vellomir.cfg", c.settings);
    EXPECT_EQ(RunStartUp(machine), Outcome::Ready);
    // An index past the table must be put back to 0 in the settings themselves, not just passed
    // over when the record is picked.
    EXPECT_EQ(machine.app().settings.printerIndex, c.index);
    // Starting from zeros gives the cut table its expected record: only the bytes that the file
    // has are copied over them.
    std::array<uint8_t, 24> expected{};
    if (c.record >= 0) {
      std::memcpy(expected.data(), table.data() + 32 + 24 * c.record, c.recordBytes);
    }
    EXPECT_EQ(machine.app().printer.bytes, expected);
  }
}

TEST(StartUp, FirstView_IsBlankWithTheRulerStarts) {
  TestMachine machine;
  EXPECT_EQ(RunStartUp(machine), Outcome::Ready);
  const std::vector<uint8_t> rulers = BuiltResource("rulers.dat");
  ASSERT_EQ(rulers.size(), static_cast<size_t>(kRulerFileBytes));
  std::vector<uint8_t> horizontal;
  // The file keeps each horizontal ruler line at the full width of the page. The first view stands
  // at the page's left edge, so it shows the first kViewWidthBytes of each line and the rest is
  // skipped.
  for (int r = 0; r < kHorizontalRulerLines; ++r) {
    const auto row = rulers.begin() + kPageWidthBytes * r;
    horizontal.insert(horizontal.end(), row, row + kViewWidthBytes);
  }
  // The vertical ruler follows the horizontal one in the file, with two bytes for each line. The
  // view's 128 lines from the top of the page therefore take its first 256 bytes.
  const std::vector<uint8_t> vertical(rulers.begin() + kHorizontalRulerBytes,
                                      rulers.begin() + kHorizontalRulerBytes + 2 * 128);
  EXPECT_EQ(machine.ScreenBytes(
                {kViewLeftColumn, kHorizontalRulerTopLine, kViewWidthBytes, kHorizontalRulerLines}),
            horizontal);
  EXPECT_EQ(machine.ScreenBytes({kVerticalRulerColumn, kViewTopLine, 2, kViewHeightLines}),
            vertical);
  EXPECT_EQ(machine.ScreenBytes({kViewLeftColumn, kViewTopLine, kViewWidthBytes, kViewHeightLines}),
            std::vector<uint8_t>(kViewImageBytes, 0));
  EXPECT_EQ(machine.app().rulerMarks.h, 0);
  EXPECT_EQ(machine.app().rulerMarks.v, 0);
}

TEST(StartUp, ReadsTheFontAndTemplateAndStartsOnRow2) {
  TestMachine machine;
  EXPECT_EQ(RunStartUp(machine), Outcome::Ready);
  const App& app = machine.app();
  const std::vector<uint8_t> font = BuiltResource("default.chr");
  // The comparison below runs over the length of the file, so a font larger than the buffer would
  // make it read past the buffer's end.
  ASSERT_LE(font.size(), static_cast<size_t>(kFontBufferBytes));
  EXPECT_TRUE(std::equal(font.begin(), font.end(), app.font.buffer.begin()));
  // The name part is filled up with blanks to eight characters before the dot, so the seven
  // letters of "default" are followed by one blank.
  EXPECT_STREQ(app.font.name.data(), "default .chr");
  const std::vector<uint8_t> symbols = BuiltResource("default.sym");
  EXPECT_TRUE(std::equal(symbols.begin(), symbols.end(), app.activeTemplate.file.begin()));
  EXPECT_EQ(app.shell.menuRow, kMenuFirstRow);
}

TEST(StartUp, OverlongFontFile_IsReadOnlyToTheBuffersEnd) {
  ResourceCopy resources;
  // The file is 100 bytes longer than the buffer. A last buffer byte of 0x5A shows that the
  // reading went right to the end, and Ready shows that the surplus is no failure.
  resources.Write("default.chr", std::vector<uint8_t>(kFontBufferBytes + 100, 0x5A));
  TestMachine machine([&](PlatformConfig& config) { resources.Use(config); });
  EXPECT_EQ(RunStartUp(machine), Outcome::Ready);
  EXPECT_EQ(machine.app().font.buffer.back(), 0x5A);
}

// Started in a directory of C:; a command makes D: current and moves about on both drives;
// the exit puts C: and its start directory back.
TEST(StartUp, Exit_RestoresTheStartDriveAndDirectory) {
  // The empty string stands for the root directory, where the machine starts if nothing changes
  // it.
  for (const char* start : {"WORK\\DEEP", ""}) {
    SCOPED_TRACE(start);
    testing::TempDrive driveD;
    TestMachine machine(
        [&](PlatformConfig& config) { config.driveFolders[kDriveD] = driveD.Path().string(); });
    std::filesystem::create_directories(machine.drive() / "WORK" / "DEEP");
    std::filesystem::create_directories(machine.drive() / "OTHER");
    std::filesystem::create_directories(driveD / "AWAY");
    Platform& platform = machine.platform();
    // The directory is changed before the program runs, because the start-up notes where it was
    // started and the exit goes back there.
    if (*start) {
      ASSERT_TRUE(platform.ChangeDirectory(start));
    }

    std::array<MenuCommand, kMenuCommandCount> commands;
    commands.fill(CommandNotAvailable);
    // The order matters, since each drive keeps a current directory of its own: C: is moved to
    // \OTHER while it is still current, and only then is D: selected and moved to AWAY.
    commands[0] = [](App& app) {
      app.platform.ChangeDirectory("\\OTHER");
      app.platform.SelectDrive(kDriveD);
      app.platform.ChangeDirectory("AWAY");
    };
    // Enter runs the command of the first row, Up wraps the bar round to the exit row, Enter asks
    // the question and "y" answers it.
    machine.Type("Enter Up Enter \"y\"");
    const auto run = machine.RunWithApp([&](App& app) {
      if (StartUp(app) == Start::Ready) RunMainMenu(app, commands);
      EndProgram(app);
    });
    EXPECT_EQ(run.end, RunEnd::Returned);
    EXPECT_STREQ(machine.app().settings.fallbackPath.data(), start);
    EXPECT_EQ(platform.CurrentDrive(), kDriveC);
    char directory[kDirectoryBytes] = {};
    // Drive 0 means the current one, which the line above has shown to be C: again.
    ASSERT_TRUE(platform.CurrentDirectory(0, directory));
    EXPECT_STREQ(directory, start);
    ASSERT_TRUE(platform.CurrentDirectory(kDriveD + 1, directory));  // D: as the command left it
    EXPECT_STREQ(directory, "AWAY");
    EXPECT_EQ(platform.VideoMode(), kTextMode);
  }
}

}  // namespace
}  // namespace vellomir
