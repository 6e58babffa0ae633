// F1 at the main menu: the bar's row's help on the prompt rows until the next key, which then
// acts as usual; F1 again the keys that work everywhere. The help is the built help.dat, held
// against the commands' own prompts: every key a command's screen names in [brackets], its
// row's help names too.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/menu_help.h"
#include "app/menu_table.h"
#include "shell/screen_layout.h"
#include "spine_support.h"
#include "support/menu_keys.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::BarRow;
using testing::MenuKeys;
using testing::RunEnd;
using testing::TestMachine;

const std::string kMenuPrompt = "Use arrow keys to position pointer, press [RETURN] to select.";

// The keys that bring the bar from the first row to `row`, without choosing it.
std::string BarTo(std::string_view row) {
  std::string keys = MenuKeys(row);
  keys.resize(keys.size() - std::string_view("Enter").size());
  return keys;
}

std::string PromptRows(const TestMachine& machine) {
  std::string rows;
  for (int row = kPromptRow1; row <= kPromptRow3; ++row) {
    rows += machine.Text(row, kPromptColumn, kPromptWidth);
    rows += '\n';
  }
  return rows;
}

// The screen after typing `keys` from the start-up's end, with `files` on drive C:.
struct Seen {
  std::string prompts;
  std::vector<uint8_t> screen;
  int barRow = 0;
};
Seen SeenAfter(const std::string& keys, const std::vector<std::string>& files = {}) {
  TestMachine machine;
  for (const std::string& file : files) machine.drive().WriteFile(file, {0});
  machine.Type(keys);
  EXPECT_EQ(machine.RunProgram().end, RunEnd::Stopped);
  return {PromptRows(machine), machine.ScreenBytes(), BarRow(machine)};
}

// Every "[KEY]" in the text.
std::set<std::string> BracketedKeys(const std::string& text) {
  std::set<std::string> keys;
  for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
    const size_t close = text.find(']', open + 1);
    if (close == std::string::npos) break;
    if (close > open + 1) keys.insert(text.substr(open, close - open + 1));
  }
  return keys;
}

// Per row, the keys (after choosing it) that bring up the command's further screens whose
// prompts the help must answer for too, and the files those screens need.
struct RowScreens {
  std::string_view row;
  std::vector<std::string> further;
  std::vector<std::string> files;
};
const RowScreens kRowScreens[] = {
    {"Place Symbol", {"Enter"}, {}},
    {"Name Design", {}, {}},
    {"Load Design", {""}, {"DOG.PG1"}},
    {"Save Page", {}, {}},
    {"Scroll Page", {}, {}},
    {"Print", {}, {}},
    {"Go To Page", {}, {}},
    {"Clear Page", {}, {}},
    {"Text", {}, {}},
    {"Shapes", {"F1", "F2"}, {}},
    {"Cut/Paste", {"F1", "F3"}, {}},
    {"Font Editor", {}, {}},
    {"Templates", {}, {}},
    {"Load Picture", {""}, {"CAT.MAC"}},
    {"Options", {}, {}},
    {"Exit", {}, {}},
};

TEST(MenuHelp, F1ShowsTheRowsHelpNamingItsKeysAndTheNextKeyActsAsUsual) {
  ASSERT_EQ(std::size(kRowScreens), kMenuRowNames.size());
  for (size_t i = 0; i < kMenuRowNames.size(); ++i) {
    const RowScreens& row = kRowScreens[i];
    ASSERT_EQ(row.row, kMenuRowNames[i]);
    SCOPED_TRACE(std::string(row.row));
    const std::string toRow = BarTo(row.row);

    const Seen help = SeenAfter(toRow + " F1");
    EXPECT_EQ(help.prompts.rfind(std::string(row.row) + ": ", 0), 0u) << help.prompts;
    EXPECT_EQ(help.barRow, kMenuFirstRow + int(i));  // the bar stays while the help is up

    // RETURN after the help does what RETURN alone does.
    const Seen chosen = SeenAfter(toRow + " Enter", row.files);
    EXPECT_EQ(SeenAfter(toRow + " F1 Enter", row.files).screen, chosen.screen);

    std::string commandPrompts = chosen.prompts;
    for (const std::string& further : row.further) {
      commandPrompts += SeenAfter(toRow + " Enter " + further, row.files).prompts;
    }
    for (const std::string& key : BracketedKeys(commandPrompts)) {
      EXPECT_NE(help.prompts.find(key), std::string::npos)
          << "the help does not name " << key << ", which the command's prompts name:\n"
          << commandPrompts << "the help:\n" << help.prompts;
    }
  }
}

// Moving the bar after the help moves it, with the menu's prompts back and row 21 blank.
TEST(MenuHelp, AnArrowAfterTheHelpMovesTheBarUnderTheMenusPrompts) {
  TestMachine machine;
  machine.Type("F1 Down F1 F1 Up");
  EXPECT_EQ(machine.RunProgram().end, RunEnd::Stopped);
  EXPECT_EQ(BarRow(machine), kMenuFirstRow);
  EXPECT_EQ(machine.Text(kPromptRow1, kPromptColumn, kPromptWidth),
            kMenuPrompt + std::string(kPromptWidth - kMenuPrompt.size(), ' '));
  EXPECT_EQ(machine.Text(kPromptRow2, kPromptColumn, kPromptWidth), std::string(kPromptWidth, ' '));
  EXPECT_EQ(machine.Text(kPromptRow3, kPromptColumn, kPromptWidth), std::string(kPromptWidth, ' '));
  EXPECT_EQ(machine.Bells(), 0u);
}

// F1 again turns to the keys that work everywhere; F1 once more back to the row's.
TEST(MenuHelp, F1AgainShowsTheProgramsKeysAndOnceMoreTheRowsHelp) {
  const Seen keys = SeenAfter(BarTo("Print") + " F1 F1");
  for (const char* key : {"Ctrl+Z", "Ctrl+Y", "F11", "F12", "Esc", "F1"}) {
    EXPECT_NE(keys.prompts.find(key), std::string::npos) << key << " in\n" << keys.prompts;
  }
  EXPECT_EQ(SeenAfter(BarTo("Print") + " F1 F1 F1").prompts, SeenAfter(BarTo("Print") + " F1").prompts);
  EXPECT_EQ(SeenAfter(BarTo("Exit") + " F1 F1").prompts, keys.prompts);
}

// A help file in the current folder comes first, as every resource does: a short one shows
// blanks where it ends, and bytes that would move the cursor, ring or end the text show as
// blanks.
TEST(MenuHelp, AHelpFileOfTheCurrentFolderIsShownSafely) {
  TestMachine machine;
  std::vector<uint8_t> file(kHelpPageBytes + 20, ' ');
  const std::string text = "Mine: \r\n\a\b$x";
  std::copy(text.begin(), text.end(), file.begin() + kHelpPageBytes);
  machine.drive().WriteFile("HELP.DAT", file);
  machine.Type("Down F1");
  EXPECT_EQ(machine.RunProgram().end, RunEnd::Stopped);
  EXPECT_EQ(machine.Text(kPromptRow1, kPromptColumn, kPromptWidth),
            "Mine:      x" + std::string(kPromptWidth - 12, ' '));
  EXPECT_EQ(machine.Text(kPromptRow2, kPromptColumn, kPromptWidth), std::string(kPromptWidth, ' '));
  EXPECT_EQ(machine.Bells(), 0u);
}

}  // namespace
}  // namespace vellomir
