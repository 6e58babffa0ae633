// The main menu with its highlight bar, the commands of its rows and the exit confirmation,
// driven by key scripts.
#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/program_exit.h"
#include "shell/screen.h"
#include "app/startup.h"
#include "spine_support.h"
#include "support/menu_keys.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::BarRow;
using testing::kNoBar;
using testing::MenuKeys;
using testing::RunEnd;
using testing::TestMachine;

const std::string kMenuPrompt = "Use arrow keys to position pointer, press [RETURN] to select.";
const std::string kBlankPrompt(61, ' ');

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string PromptRow(const TestMachine& machine, int row) {
  return machine.Text(row, kPromptColumn, kPromptWidth);
}

// Where the bar stands when the program next waits after `keys`.
TEST(MainMenu, Bar_MovesWithUpAndDownAndWrapsAtBothEnds) {
  struct Case {
    const char* keys;
    int barRow;
  };
  const Case cases[] = {
      {"", 2},
      {"Down", 3},
      {"Up", 17},
      {"Up Down", 2},
      {"Up Up", 16},
      {"Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down", 17},
      {"Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down", 2},
      {"Kp8", 17},  // the arrows are known by their scan codes, so the keypad's 8 and 2 too
      {"Kp2 Kp2", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TestMachine machine;
    machine.Type(c.keys);
    EXPECT_EQ(machine.RunProgram().end, RunEnd::Stopped);
    EXPECT_EQ(BarRow(machine), c.barRow);
    EXPECT_EQ(PromptRow(machine, kPromptRow1), Padded(kMenuPrompt, kPromptWidth));
    EXPECT_EQ(PromptRow(machine, kPromptRow2), kBlankPrompt);
  }
}

TEST(MainMenu, OtherKeys_AreIgnored) {
  TestMachine machine;
  machine.Type("Down Esc \"x\" Left Right Home End PgUp PgDn F1 F10 Space Backspace Tab Alt+X");
  EXPECT_EQ(machine.RunProgram().end, RunEnd::Stopped);
  EXPECT_EQ(BarRow(machine), 3);
  EXPECT_EQ(PromptRow(machine, kPromptRow1), Padded(kMenuPrompt, kPromptWidth));
  EXPECT_EQ(machine.Bells(), 0u);
}

// What each command call saw: its row and the bar on the screen when it began.
struct CommandCall {
  int menuRow;
  int barRow;
  bool operator==(const CommandCall&) const = default;
};
std::vector<CommandCall> calls;
const TestMachine* callMachine = nullptr;

void RecordingCommand(App& app) {
  calls.push_back({app.shell.menuRow, BarRow(*callMachine)});
  WritePrompt(app.platform, kPromptRow1, "a command's own prompt");
  WritePrompt(app.platform, kPromptRow2, "and its second row");
  WritePrompt(app.platform, kPromptRow3, "and an error", Bell::After);
}

// The start-up and the menu with the given commands, ending as the program does.
testing::RunResult RunMenu(TestMachine& machine,
                           const std::array<MenuCommand, kMenuCommandCount>& commands) {
  return machine.RunWithApp([&](App& app) {
    if (StartUp(app) == Start::Ready) RunMainMenu(app, commands);
    EndProgram(app);
  });
}

std::array<MenuCommand, kMenuCommandCount> RecordingOn(std::initializer_list<int> rows) {
  std::array<MenuCommand, kMenuCommandCount> commands;
  commands.fill(CommandNotAvailable);
  for (int row : rows) commands[row - kMenuFirstRow] = RecordingCommand;
  return commands;
}

TEST(MainMenu, Return_RunsTheRowsCommandAndTheBarComesBackThere) {
  TestMachine machine;
  calls.clear();
  callMachine = &machine;
  machine.Type("Enter Down Down Down Enter Up Up Enter Up Up Up Enter");
  EXPECT_EQ(RunMenu(machine, RecordingOn({2, 5, 16})).end, RunEnd::Stopped);
  EXPECT_EQ(calls, (std::vector<CommandCall>{{2, kNoBar}, {5, kNoBar}, {16, kNoBar}}));
  EXPECT_EQ(BarRow(machine), 16);
  // Back from a command the menu writes its prompt again and blanks row 20; row 21 is left.
  EXPECT_EQ(PromptRow(machine, kPromptRow1), Padded(kMenuPrompt, kPromptWidth));
  EXPECT_EQ(PromptRow(machine, kPromptRow2), kBlankPrompt);
  EXPECT_EQ(PromptRow(machine, kPromptRow3), Padded("and an error", kPromptWidth));
}

TEST(MainMenu, CommandNotAvailable_ReturnsAtOnce) {
  TestMachine machine;
  machine.Type("Enter Down Enter Down Enter");
  EXPECT_EQ(RunMenu(machine, RecordingOn({})).end, RunEnd::Stopped);
  EXPECT_EQ(BarRow(machine), 4);
  EXPECT_EQ(PromptRow(machine, kPromptRow1), Padded(kMenuPrompt, kPromptWidth));
}

// Key scripts and tests name the rows by these labels.
TEST(MainMenu, RowNames_AreTheLabelsOnTheScreen) {
  TestMachine machine;
  EXPECT_EQ(machine.RunProgram().end, RunEnd::Stopped);
  for (int row = kMenuFirstRow; row <= kMenuLastRow; ++row) {
    EXPECT_EQ(machine.Text(row, kMenuBarColumn, kMenuBarWidthBytes),
              Padded(std::string(kMenuRowNames[row - kMenuFirstRow]), kMenuBarWidthBytes));
  }
}

// Every command row once, each walked to from the one before, then the exit.
TEST(MainMenu, MenuKeys_ChooseEachRowByNameFromTheRowBefore) {
  const int order[] = {7, 2, 16, 9, 4, 13, 11, 3, 15, 5, 14, 6, 10, 12, 8};
  TestMachine machine;
  calls.clear();
  callMachine = &machine;
  std::vector<CommandCall> expected;
  std::string_view from = kMenuRowNames.front();
  for (int row : order) {
    const std::string_view to = kMenuRowNames[row - kMenuFirstRow];
    machine.Type(MenuKeys(to, from));
    expected.push_back({row, kNoBar});
    from = to;
  }
  machine.Type(MenuKeys("exit", from));
  std::array<MenuCommand, kMenuCommandCount> commands;
  commands.fill(RecordingCommand);
  EXPECT_EQ(RunMenu(machine, commands).end, RunEnd::Stopped);
  EXPECT_EQ(calls, expected);
  EXPECT_EQ(PromptRow(machine, kPromptRow2),
            Padded("Press [ESC] to abort, any other key to exit", kPromptWidth));
}

// The menu reads without emptying the type-ahead first, so keys typed while the bar was
// being moved all count, and so do those typed while a command ran.
TEST(MainMenu, KeysTypedAhead_AreAllTaken) {
  struct Case {
    const char* keys;
    int barRow;
  };
  const Case cases[] = {
      {"Down !Down !Down", 5},   // typed while the bar moved
      {"Enter !Down !Down", 4},  // typed while row 2's command ran (it returns at once)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TestMachine machine;
    machine.Type(c.keys);
    EXPECT_EQ(RunMenu(machine, RecordingOn({})).end, RunEnd::Stopped);
    EXPECT_EQ(BarRow(machine), c.barRow);
  }
}

TEST(ExitConfirmation, AsksOnRow20WithTheOtherRowsBlank) {
  TestMachine machine;
  calls.clear();
  callMachine = &machine;
  machine.Type("Enter Up Enter");  // row 2's command leaves an error on row 21
  EXPECT_EQ(RunMenu(machine, RecordingOn({2})).end, RunEnd::Stopped);
  EXPECT_EQ(BarRow(machine), kNoBar);
  EXPECT_EQ(PromptRow(machine, kPromptRow1), kBlankPrompt);
  EXPECT_EQ(PromptRow(machine, kPromptRow2),
            Padded("Press [ESC] to abort, any other key to exit", kPromptWidth));
  EXPECT_EQ(PromptRow(machine, kPromptRow3), kBlankPrompt);
  EXPECT_EQ(machine.Bells(), 2u);  // the command's and the question's
}

TEST(ExitConfirmation, Esc_GoesBackToTheMenuOnRow17WithRow21Blank) {
  TestMachine machine;
  calls.clear();
  callMachine = &machine;
  machine.Type("Enter Up Enter Esc");
  EXPECT_EQ(RunMenu(machine, RecordingOn({2})).end, RunEnd::Stopped);
  EXPECT_EQ(BarRow(machine), 17);
  EXPECT_EQ(machine.app().shell.menuRow, kMenuLastRow);
  EXPECT_EQ(PromptRow(machine, kPromptRow1), Padded(kMenuPrompt, kPromptWidth));
  EXPECT_EQ(PromptRow(machine, kPromptRow2), kBlankPrompt);
  EXPECT_EQ(PromptRow(machine, kPromptRow3), kBlankPrompt);
}

TEST(ExitConfirmation, AnyOtherKey_EndsInTextMode) {
  for (const char* key : {"\"n\"", "Enter", "Down", "F10", "Space"}) {
    SCOPED_TRACE(key);
    TestMachine machine;
    machine.Type(std::string("Up Enter ") + key);
    EXPECT_EQ(machine.RunProgram().end, RunEnd::Returned);
    EXPECT_FALSE(machine.KeysLeft());
    EXPECT_EQ(machine.platform().VideoMode(), kTextMode);
    EXPECT_EQ(machine.TextRow(kPromptRow2), std::string(80, ' '));  // the mode change cleared it
  }
}

// A key typed before the question was asked is flushed, so it cannot end the program.
TEST(ExitConfirmation, KeysTypedAheadAreDiscarded) {
  TestMachine machine;
  machine.Type("Up Enter !\"y\" Esc");
  EXPECT_EQ(machine.RunProgram().end, RunEnd::Stopped);
  EXPECT_EQ(BarRow(machine), 17);
}

TEST(MainScreen, AfterStartUp_MatchesItsGoldenPicture) {
  TestMachine machine;
  EXPECT_EQ(machine.RunProgram().end, RunEnd::Stopped);
  EXPECT_TRUE(machine.ScreenMatchesGolden("main_screen"));
}

}  // namespace
}  // namespace vellomir
