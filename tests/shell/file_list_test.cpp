// ListFiles and PickFile over directories of known files, driven by key scripts: the columns
// and the pause of the lister, the picker's frame, bar and scrolling window, and what it
// writes into the pattern buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "shell/file_picker.h"
#include "shell/screen_layout.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::RunEnd;
using testing::TestMachine;

// Padding to the full width makes a comparison also require that the rest of the prompt line is
// blank.
std::string PromptText(std::string text) {
  text.resize(kPromptWidth, ' ');
  return text;
}

std::string Prompt(const TestMachine& machine, int row) {
  return machine.Text(row, kPromptColumn, kPromptWidth);
}

// "N000", "N001" ...: names in search order.
std::string NumberedName(int i) {
  // The zero padding keeps text order equal to number order, so file i is also the i-th name that
  // a sorted search finds.
  char name[8];
  std::snprintf(name, sizeof name, "N%03d", i);
  return name;
}

// `count` files with the extension (without its dot), in `folder` if given.
void MakeFiles(TestMachine& machine, int count, const std::string& extension,
               const std::string& folder = "") {
  for (int i = 0; i < count; ++i) {
    // The folder is put in front as it is, so it must bring its own separator.
    machine.drive().WriteFile(folder + NumberedName(i) + "." + extension, {1});
  }
}

std::string Padded(std::string name) {
  name.resize(8, ' ');
  return name;
}

// --- ListFiles ---

std::string ListedAt(TestMachine& machine, int slot) {
  // Slots run down a column of 12 rows before moving 10 cells right: slot 71 is row 4 + 11 = 15,
  // column 20 + 50 = 70.
  return machine.Text(4 + slot % 12, 20 + 10 * (slot / 12), 8);
}

TEST(ListFiles, SeventyTwoFilesFillOneScreenWithoutAPause) {
  TestMachine machine;
  MakeFiles(machine, 72, "PG1");
  // No key is typed here, so a pause would end the run as Stopped instead of Returned.
  EXPECT_EQ(machine.RunWithApp([](App& app) { ListFiles(app.platform, app.shell, FileListKind::Designs); }).end,
            RunEnd::Returned);
  for (int i = 0; i < 72; ++i) EXPECT_EQ(ListedAt(machine, i), Padded(NumberedName(i))) << i;
  EXPECT_EQ(machine.Text(2, 20, 27), "Current Design Files on C: ");
  EXPECT_EQ(Prompt(machine, 19), PromptText(""));
}

TEST(ListFiles, TheSeventyThirdFileComesAfterAPauseAloneOnANewScreen) {
  TestMachine machine;
  MakeFiles(machine, 73, "PG1");
  auto list = [](App& app) { ListFiles(app.platform, app.shell, FileListKind::Designs); };
  EXPECT_EQ(machine.RunWithApp(list).end, RunEnd::Stopped);  // waits in the pause
  EXPECT_EQ(Prompt(machine, 19), PromptText("There are more files. Press any key to continue."));
  // The first screen is still up during the pause; it is cleared only after the key.
  EXPECT_EQ(ListedAt(machine, 71), "N071    ");
  EXPECT_EQ(machine.Bells(), 1u);

  // The first run ended inside the pause, so going past it takes a new machine with the same files
  // and a key typed beforehand.
  TestMachine after;
  MakeFiles(after, 73, "PG1");
  after.Type("Space");
  EXPECT_EQ(after.RunWithApp(list).end, RunEnd::Returned);
  EXPECT_EQ(ListedAt(after, 0), "N072    ");
  // Blank slots after the only name show that the 72 names of the first screen were cleared.
  EXPECT_EQ(ListedAt(after, 1), "        ");
  EXPECT_EQ(ListedAt(after, 71), "        ");
  EXPECT_EQ(after.Text(2, 20, 26), "Current Design Files on C:");
  EXPECT_EQ(Prompt(after, 19), PromptText(""));
}

TEST(ListFiles, EachKindListsItsOwnFilesUnderItsTitle) {
  struct Case {
    FileListKind kind;
    const char* title;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {FileListKind::All, "Current Files on C:", {"A", "B", "C", "D", "E"}},
      {FileListKind::Templates, "Current Template Files on C:", {"B"}},
      {FileListKind::Designs, "Current Design Files on C:", {"C"}},
      {FileListKind::Fonts, "Current Font Files on C:", {"D"}},
  };
  for (const Case& c : cases) {
    TestMachine machine;
    // There is one file for each listed extension, one with another extension and one with none;
    // the last two may appear only under All.
    for (const char* file : {"A.TXT", "B.SYM", "C.PG1", "D.CHR", "E"}) {
      machine.drive().WriteFile(file, {1});
    }
    const FileListKind kind = c.kind;
    machine.RunWithApp([kind](App& app) { ListFiles(app.platform, app.shell, kind); });
    const std::string title = c.title;
    // One cell more than the title is read, so a longer title would fail.
    EXPECT_EQ(machine.Text(2, 20, int(title.size()) + 1), title + " ");
    for (size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(ListedAt(machine, int(i)), Padded(c.names[i])) << title;
    }
    // The slot after the last expected name must be blank, otherwise a file of another kind has
    // been listed.
    EXPECT_EQ(ListedAt(machine, int(c.names.size())), "        ") << title;
  }
}

TEST(ListFiles, TitleNamesTheCurrentDirectoryAndNoFilesShowsTheTitleAlone) {
  TestMachine machine;
  std::filesystem::create_directories(machine.drive() / "FONTS" / "OLD");
  machine.RunWithApp([](App& app) {
    app.platform.ChangeDirectory("\\FONTS\\OLD");
    ListFiles(app.platform, app.shell, FileListKind::Fonts);
  });
  // The directory follows the drive without its leading backslash, and the four blanks after it
  // show that the title ends there.
  EXPECT_EQ(machine.Text(2, 20, 37), "Current Font Files on C:FONTS\\OLD    ");
  EXPECT_EQ(ListedAt(machine, 0), "        ");
}

// --- PickFile ---

struct PickerRun {
  RunEnd end;
  // This tells something only when the run returned; a run that stops while waiting leaves it at
  // Cancelled.
  Pick pick;
  std::string pattern;
};

PickerRun RunPicker(TestMachine& machine, const char* keys, const char* pattern = "????????.PG1") {
  machine.Type(keys);
  char buffer[kPatternBytes] = {};
  // At most kPatternBytes - 1 characters are copied into the zeroed buffer, so the pattern always
  // keeps its terminator.
  std::memcpy(buffer, pattern, std::min(std::strlen(pattern), size_t(kPatternBytes - 1)));
  Pick pick = Pick::Cancelled;
  const RunEnd end = machine.RunWithApp([&](App& app) { pick = PickFile(app.platform, app.shell, buffer); }).end;
  // The whole fixed length is taken rather than the text up to the first zero, so a name written
  // too short would fail the comparison.
  return {end, pick, std::string(buffer, kPatternBytes - 1)};
}

// The row under the picker's bar: the blank byte column 45 shows all eight lines lit.
int BarRow(const TestMachine& machine) {
  int found = 0;
  for (int row = 3; row <= 16; ++row) {
    const auto bytes = machine.ScreenBytes({45, 8 * row, 1, 8});
    // The result is 0 when no row has the bar and -1 when more than one does, so a bar left behind
    // by a move also fails the tests.
    if (bytes == std::vector<uint8_t>(8, 0xFF)) found = found == 0 ? row : -1;
  }
  return found;
}

std::string PickerName(const TestMachine& machine, int row) {
  return machine.Text(row, 46, 8);
}

TEST(PickFile, ThreeFilesShowInAFrameWithTheBarOnTheFirst) {
  TestMachine machine;
  MakeFiles(machine, 3, "PG1");
  // With no keys the run stops while the picker waits, which leaves its screen up to be examined.
  const PickerRun run = RunPicker(machine, "");
  EXPECT_EQ(run.end, RunEnd::Stopped);
  EXPECT_EQ(BarRow(machine), 3);
  EXPECT_EQ(PickerName(machine, 3), "N000    ");
  EXPECT_EQ(PickerName(machine, 5), "N002    ");
  EXPECT_EQ(PickerName(machine, 6), "        ");
  EXPECT_EQ(Prompt(machine, 20),
            PromptText("Highlight filename and press [RETURN] to load, [ESC] to exit."));
  for (auto [x, y] : {std::pair{342, 18}, {457, 140}, {343, 21}, {456, 136}, {400, 139}}) {
    EXPECT_TRUE(machine.Dot(x, y)) << x << "," << y;
  }
  // This dot lies just inside the sampled frame dots and must be dark, so a filled box would not
  // pass as a frame.
  EXPECT_FALSE(machine.Dot(344, 23));
}

TEST(PickFile, BarStopsAtTheFirstAndLastOfThreeFiles) {
  struct Case {
    const char* keys;
    int barRow;
    const char* chosen;
  };
  const Case cases[] = {
      {"Up", 3, "N000"},
      {"Down Down", 5, "N002"},
      {"Down Down Down Down", 5, "N002"},
      {"Down Down Up", 4, "N001"},
      {"Left Right Home End PgDn F1 \"x\" Backspace Tab", 3, "N000"},  // ignored keys
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case runs twice: once without RETURN, to see the bar while the picker waits, and once
    // with it, to check that the name under the bar is the one chosen.
    TestMachine waiting;
    MakeFiles(waiting, 3, "PG1");
    RunPicker(waiting, c.keys);
    EXPECT_EQ(BarRow(waiting), c.barRow);

    TestMachine choosing;
    MakeFiles(choosing, 3, "PG1");
    const PickerRun run = RunPicker(choosing, (std::string(c.keys) + " Enter").c_str());
    EXPECT_EQ(run.pick, Pick::Chosen);
    EXPECT_EQ(run.pattern, Padded(c.chosen) + ".PG1");
  }
}

std::string Downs(int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += "Down ";
  return keys;
}

TEST(PickFile, TwentyFilesScrollUntilTheLastIsOnTheBottomRow) {
  TestMachine machine;
  MakeFiles(machine, 20, "PG1");
  // Thirteen Downs take the bar from row 3 to row 16, the last of the 14 rows, so nothing has
  // scrolled yet and N000 is still on top.
  RunPicker(machine, Downs(13).c_str());
  EXPECT_EQ(BarRow(machine), 16);
  EXPECT_EQ(PickerName(machine, 3), "N000    ");

  TestMachine scrolled;
  MakeFiles(scrolled, 20, "PG1");
  RunPicker(scrolled, Downs(19 + 5).c_str());  // further Downs at the end do nothing
  EXPECT_EQ(BarRow(scrolled), 16);
  // With 20 names and 14 rows the window can start no later than name 6, so row 3 shows N006 and
  // row 16 shows N019.
  for (int row = 3; row <= 16; ++row) {
    EXPECT_EQ(PickerName(scrolled, row), Padded(NumberedName(row - 3 + 6))) << row;
  }

  TestMachine chosen;
  MakeFiles(chosen, 20, "PG1");
  const PickerRun run = RunPicker(chosen, (Downs(19) + "Enter").c_str());
  EXPECT_EQ(run.pattern, "N019    .PG1");
}

TEST(PickFile, UpOnTheFirstRowScrollsBack) {
  TestMachine machine;
  MakeFiles(machine, 20, "PG1");
  // Nineteen Downs leave the window starting at name 6 with the bar on row 16; the Ups that follow
  // first move the bar and only then the window.
  std::string keys = Downs(19);
  for (int i = 0; i < 13; ++i) keys += "Up ";  // bar to row 3, name 6 there
  keys += "Up Up ";                            // two names back: name 4 on row 3
  RunPicker(machine, keys.c_str());
  EXPECT_EQ(BarRow(machine), 3);
  for (int row = 3; row <= 16; ++row) {
    EXPECT_EQ(PickerName(machine, row), Padded(NumberedName(row - 3 + 4))) << row;
  }
  TestMachine chosen;
  MakeFiles(chosen, 20, "PG1");
  // The same keys with RETURN added must give the name shown on the bar's row, so the choice
  // follows the scrolled window.
  EXPECT_EQ(RunPicker(chosen, (keys + "Enter").c_str()).pattern, "N004    .PG1");
}

TEST(PickFile, ChoosingDogFillsThePatternAndEscLeavesIt) {
  TestMachine machine;
  machine.drive().WriteFile("DOG.PG1", {1});
  // This file has the same name but does not match the pattern; the extension in the result must
  // still be .PG1.
  machine.drive().WriteFile("DOG.SYM", {1});
  PickerRun run = RunPicker(machine, "Enter");
  EXPECT_EQ(run.pick, Pick::Chosen);
  EXPECT_EQ(run.pattern, std::string("DOG     .PG1"));

  TestMachine cancelling;
  cancelling.drive().WriteFile("DOG.PG1", {1});
  run = RunPicker(cancelling, "Esc");
  EXPECT_EQ(run.pick, Pick::Cancelled);
  EXPECT_EQ(run.pattern, "????????.PG1");
}

TEST(PickFile, NoMatchingFileSaysSoAndCancels) {
  TestMachine machine;
  machine.drive().WriteFile("DOG.SYM", {1});
  PickerRun run = RunPicker(machine, "");
  EXPECT_EQ(run.end, RunEnd::Stopped);  // waits for the key
  EXPECT_EQ(Prompt(machine, 20),
            PromptText("No files to choose from, check path. Press a key to continue."));
  EXPECT_EQ(machine.Bells(), 1u);

  // This drive has no files at all, and the outcome is the same: any waiting key ends the message,
  // and the pattern stays as it was.
  TestMachine acknowledged;
  run = RunPicker(acknowledged, "Space");
  EXPECT_EQ(run.end, RunEnd::Returned);
  EXPECT_EQ(run.pick, Pick::Cancelled);
  EXPECT_EQ(run.pattern, "????????.PG1");
}

TEST(PickFile, MoreThanFiveHundredFilesKeepsTheFirstFiveHundredAndSaysSo) {
  constexpr int kFiles = 520;
  TestMachine machine;
  MakeFiles(machine, kFiles, "PG1");
  // There are more Downs than names kept, so the bar must come to rest on N499, the 500th name,
  // and never reach N500.
  RunPicker(machine, Downs(kFiles).c_str());
  EXPECT_EQ(Prompt(machine, 21), PromptText("Only the first 500 files are shown."));
  EXPECT_EQ(BarRow(machine), 16);
  EXPECT_EQ(PickerName(machine, 16), "N499    ");

  // The note goes with the picker, whichever way it is left.
  for (const char* leaving : {"Enter", "Esc"}) {
    SCOPED_TRACE(leaving);
    TestMachine left;
    MakeFiles(left, kFiles, "PG1");
    const PickerRun run = RunPicker(left, (Downs(kFiles) + leaving).c_str());
    EXPECT_EQ(run.end, RunEnd::Returned);
    // RETURN takes the last name kept, while ESC leaves the pattern as it was given.
    EXPECT_EQ(run.pattern, leaving == std::string("Enter") ? "N499    .PG1" : "????????.PG1");
    EXPECT_EQ(Prompt(left, 21), std::string(kPromptWidth, ' '));
  }

  TestMachine few;
  // A list filled exactly to its capacity leaves nothing out, so the note must not appear.
  MakeFiles(few, kFileNameListCapacity, "PG1");
  RunPicker(few, "");
  EXPECT_EQ(Prompt(few, 21), std::string(kPromptWidth, ' '));
}

}  // namespace
}  // namespace vellomir
