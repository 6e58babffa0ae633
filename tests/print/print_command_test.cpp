// The printer selection screen: the list and its scrolling, the focus ring, choosing a model
// (which reads its record), and the ways out.
#include "print/print_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "print/printer_table.h"
#include "print_machine.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

using testing::ExpectedStream;
using testing::kOpenPrint;
using testing::kPressPrint;
using testing::RunKeys;
using testing::SetPageDot;
using testing::TestMachine;

// Sends key scripts to the printer selection screen and reads back what they led to: dots and text
// on the screen, the chosen index, the loaded record and the bytes the printer got. The scripts
// begin with kOpenPrint, and some tests pass RunKeys a callback that changes or copies the App
// state before the keys under test act. The bar and button helpers look at single dots, so they
// depend on the exact screen layout. The names are padded to 20 characters because Text returns
// all 20 cells asked for.
const std::string kNames[12] = {
    "IBM Graphics Printer", "Star/Gemini SG-10   ", "Star/Gemini SG-15   ", "Epson FX            ",
    "Epson MX            ", "Epson RX            ", "Toshiba             ", "Okidata 82A         ",
    "Thinkjet            ", "MPI                 ", "Data Products       ", "ALPS P2000          "};

constexpr int kListTopRow = 7;
constexpr int kNameColumn = 38;

// The list row whose cells the bar covers: the bottom dot line of its last cell is lit only
// under the bar. 0 when no row has it.
int BarRow(const TestMachine& machine) {
  // The list has six rows, 7 to 12. The dot tested is at x = 8 * 57 + 7 = 463, in the last of the
  // name's 20 cells.
  for (int row = kListTopRow; row < kListTopRow + 6; ++row) {
    if (machine.Dot(8 * (kNameColumn + 19) + 7, 8 * row + 7)) return row;
  }
  return 0;
}

// The dot is in column 35, just left of the label that starts at column 36, so no letter can light
// it.
bool PrintLit(const TestMachine& machine) {
  return machine.Dot(8 * 35 + 3, 120);
}
bool CancelLit(const TestMachine& machine) {
  return machine.Dot(8 * 54 + 3, 120);
}

// The names shown on the list rows, top first.
std::vector<std::string> ListShown(const TestMachine& machine) {
  std::vector<std::string> names;
  for (int row = kListTopRow; row < kListTopRow + 6; ++row) {
    names.push_back(machine.Text(row, kNameColumn, 20));
  }
  return names;
}

TEST(PrintCommand_Screen, OpensOnTheCurrentPrinterWithTheFirstSixNames) {
  TestMachine machine;
  RunKeys(machine, kOpenPrint);
  EXPECT_EQ(machine.Text(3, 39, 18), "PRINTER  SELECTION");
  EXPECT_EQ(machine.Text(5, 38, 20), kNames[0]);
  EXPECT_EQ(ListShown(machine),
            std::vector<std::string>(std::begin(kNames), std::begin(kNames) + 6));
  EXPECT_EQ(machine.Text(15, 36, 5), "PRINT");
  EXPECT_EQ(machine.Text(15, 55, 6), "CANCEL");
  EXPECT_EQ(machine.Text(19, 18, 61),
            "Use arrow keys to select, press [RETURN] to process.         ");
  EXPECT_EQ(BarRow(machine), 7);
  EXPECT_FALSE(PrintLit(machine));
  EXPECT_FALSE(CancelLit(machine));
  // The frames: the outer corners and the current printer's box.
  EXPECT_TRUE(machine.Dot(296, 18));
  EXPECT_TRUE(machine.Dot(467, 51));
  EXPECT_TRUE(machine.Dot(273, 114));
  EXPECT_TRUE(machine.Dot(502, 132));
}

TEST(PrintCommand_List, ScrollsAndChooses) {
  struct Case {
    const char* what;
    std::string keys;
    int barRow;
    int top;
    uint8_t chosen;
  };
  const std::string down6 = "Down Down Down Down Down Down ";
  // The chosen index is top + barRow - 7. Thirteen times Down: five move the bar to row 12, six
  // scroll the top name to index 6 and two do nothing, so 6 + 5 = 11. In the last case three of
  // the eight Ups scroll, taking the top from 6 to 3.
  const Case cases[] = {
      {"Up on the first name does nothing", "Up Up ", 7, 0, 0},
      {"the bar moves down a row", "Down Down ", 9, 0, 2},
      {"down to the end: index 11", down6 + down6 + "Down ", 12, 6, 11},
      {"Down on the last name does nothing", down6 + down6 + down6, 12, 6, 11},
      {"the third row after one scroll is index 3", down6 + "Up Up Up ", 9, 1, 3},
      {"scrolling back up to the top", down6 + down6 + "Up Up Up Up Up Up Up Up ", 7, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine machine;
    RunKeys(machine, std::string(kOpenPrint) + c.keys + "Enter");
    EXPECT_EQ(BarRow(machine), c.barRow);
    EXPECT_EQ(ListShown(machine),
              std::vector<std::string>(std::begin(kNames) + c.top, std::begin(kNames) + c.top + 6));
    EXPECT_EQ(machine.app().settings.printerIndex, c.chosen);
    EXPECT_EQ(machine.Text(5, 38, 20), kNames[c.chosen]);
    EXPECT_TRUE(machine.PrinterBytes().empty()) << "RETURN in the list does not print";
  }
}

TEST(PrintCommand_Focus, LeftAndRightMoveInARing) {
  struct Case {
    const char* what;
    std::string keys;
    int barRow;  // 0: the list has no bar
    bool print, cancel;
  };
  // Left and Right go round the list, PRINT and CANCEL. One of them has the focus at a time, so a
  // bar row of 0 goes with a lit button.
  const Case cases[] = {
      {"Right: PRINT", "Right ", 0, true, false},
      {"Right twice: CANCEL", "Right Right ", 0, false, true},
      {"Right three times: the list", "Right Right Right ", 7, false, false},
      {"Left: CANCEL", "Left ", 0, false, true},
      {"Left twice: PRINT", "Left Left ", 0, true, false},
      {"Up and Down on a button are ignored", "Right Up Down ", 0, true, false},
      {"back from a button the bar is on the top row", "Down Down Down Right Left ", 7, false,
       false},
      {"ESC is ignored", "Down Esc Esc ", 8, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine machine;
    RunKeys(machine, std::string(kOpenPrint) + c.keys);
    EXPECT_EQ(machine.Text(3, 39, 18), "PRINTER  SELECTION");
    EXPECT_EQ(BarRow(machine), c.barRow);
    EXPECT_EQ(PrintLit(machine), c.print);
    EXPECT_EQ(CancelLit(machine), c.cancel);
    EXPECT_TRUE(machine.PrinterBytes().empty());
  }
}

TEST(PrintCommand_Cancel, LeavesPageViewAndMenuPointerAsTheyWere) {
  TestMachine machine;
  PageBuffer page;
  // The two Downs reach index 2, which Enter chooses; Left then goes from the list to CANCEL and
  // Enter leaves.
  RunKeys(machine, std::string(kOpenPrint) + "Down Down Enter Left Enter", [&](App& app) {
    SetPageDot(app.page, 8 * 20 + 3, 400 + 5);
    app.view.h = 20;
    app.view.v = 400;
    page = app.page;
  });
  const App& app = machine.app();
  EXPECT_EQ(app.page.bytes, page.bytes);
  EXPECT_EQ(app.view.h, 20);
  EXPECT_EQ(app.view.v, 400);
  EXPECT_EQ(app.shell.menuRow, 7);
  EXPECT_TRUE(machine.PrinterBytes().empty());
  // The view shows the page again: the dot at the view's corner, the screen otherwise blank.
  EXPECT_TRUE(machine.Dot(8 * 17 + 3, 16 + 5));
  // This dot is a corner of the selection screen's frame, lit while that screen is open.
  EXPECT_FALSE(machine.Dot(296, 18));
  EXPECT_EQ(machine.Text(19, 18, 9), "Use arrow");
  // The choice made before CANCEL is kept for the run.
  EXPECT_EQ(app.settings.printerIndex, 2);
}

TEST(PrintCommand_Choose, ModelThreeThenPrintSendsModelThreesCommands) {
  TestMachine machine;
  PageBuffer page;
  RunKeys(machine, std::string(kOpenPrint) + "Down Down Down Enter " + kPressPrint,
          [&](App& app) { page = app.page; });
  PrinterRecord epsonFx;
  ASSERT_EQ(ReadPrinterRecord(machine.platform(), 3, epsonFx), TableRead::Read);
  EXPECT_EQ(machine.PrinterBytes(), ExpectedStream(page, epsonFx, 0));
  EXPECT_EQ(machine.app().printer.bytes, epsonFx.bytes);
  // The Epson dialect starts with ESC A 8 alone, the IBM one of record 0 adds ESC 2.
  EXPECT_EQ(
      std::vector<uint8_t>(machine.PrinterBytes().begin(), machine.PrinterBytes().begin() + 4),
      (std::vector<uint8_t>{0x1B, 0x41, 0x08, 0x1B}));
  // The fourth byte is the ESC of the next command and this is its letter L, where the IBM dialect
  // would have a 2.
  EXPECT_EQ(machine.PrinterBytes()[4], 0x4C);
}

TEST(PrintCommand_Choose, AnUnreadableTableKeepsThePrinterAndSaysSo) {
  // A resources folder of its own, whose table goes away once the start-up has read record 0.
  testing::TempDrive resources;
  // The folder gets its own copies, so that removing the table leaves the built resources alone.
  for (const char* name :
       {"title.scr", "screen.scr", "rulers.dat", "default.chr", "default.sym", "printers.dat"}) {
    std::filesystem::copy_file(std::filesystem::path(VELLOMIR_RESOURCE_BUILD_DIR) / name,
                               resources.Path() / name);
  }
  TestMachine machine(
      [&](PlatformConfig& config) { config.resourceFolder = resources.Path().string(); });
  PrinterRecord loaded;
  RunKeys(machine, std::string(kOpenPrint) + "Down Enter", [&](App& app) {
    // Copied before the table goes, so that the record after the failed choice can be compared
    // with it.
    loaded = app.printer;
    std::filesystem::remove(resources.Path() / "printers.dat");
  });
  // The index, the name in the box and the record must stay together on the old printer; a new
  // index with the old record would pair a name with another model's commands.
  EXPECT_EQ(machine.app().settings.printerIndex, 0);
  EXPECT_EQ(machine.Text(5, 38, 20), kNames[0]);
  EXPECT_EQ(machine.Text(20, 18, 59),
            "Unable to read PRINTERS.DAT file. The printer is unchanged.");
  EXPECT_EQ(machine.app().printer.bytes, loaded.bytes);
  EXPECT_GE(machine.Bells(), 1u);
}

}  // namespace
}  // namespace vellomir
