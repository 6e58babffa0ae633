// Prompt rows and text output.
#include <gtest/gtest.h>

#include <string>

#include "services_machine.h"
#include "shell/screen.h"
#include "shell/screen_layout.h"

namespace vellomir {
namespace {

using testing::ServicesMachine;

// Every cell of the row shows 'X' first, so that what a prompt leaves alone shows.
void FillRow(ServicesMachine& machine, int row) {
  // Columns 0 to 78 are written in one run from column 0.
  machine.platform.SetCursor(static_cast<uint8_t>(row), 0);
  for (int column = 0; column < 79; ++column) machine.platform.WriteCharacter('X');
  // The last cell is filled on its own so that the cursor does not wrap onto the next row.
  machine.platform.SetCursor(static_cast<uint8_t>(row), 79);
  machine.platform.WriteCharacter('X');
}

// The checks split the row into 18 untouched cells, the prompt from column 18, and column 79. At
// width 61 the prompt ends at column 78. At 60 it ends at 77, so the X at 78 stays. At 500 it is
// cut at the row end, so column 79 turns blank and the next row stays empty.
TEST(PromptLine_Write, PadsWithBlanksAndRingsBellsWithoutTakingPlace) {
  struct Case {
    std::string text;
    Bell bell;
    int width;
    std::string shown;  // columns 18..78
    char column79;
    uint64_t bells;
  };
  const std::string blanks56(56, ' ');
  // A bell in the text takes no cell, and Bell::After adds one more: "Hel\alo\a" shows Hello and
  // rings 2 + 1 = 3 times. Seventy letters lose nine at width 61, yet a bell behind them still
  // rings.
  const Case cases[] = {
      {"Hello", Bell::None, 61, "Hello" + blanks56, 'X', 0},
      {"Hello", Bell::After, 61, "Hello" + blanks56, 'X', 1},
      {"Hel\alo\a", Bell::After, 61, "Hello" + blanks56, 'X', 3},
      {"Hello", Bell::None, 60, "Hello" + std::string(55, ' ') + "X", 'X', 0},
      {std::string(70, 'a'), Bell::None, 61, std::string(61, 'a'), 'X', 0},
      {std::string(70, 'a') + "\a", Bell::None, 61, std::string(61, 'a'), 'X', 1},
      {"", Bell::None, 61, std::string(61, ' '), 'X', 0},
      {"wide", Bell::None, 500, "wide" + std::string(57, ' '), ' ', 0},
  };
  for (const Case& c : cases) {
    // A new machine for each case starts the bell count at zero and leaves the row below blank.
    ServicesMachine machine;
    FillRow(machine, kPromptRow2);
    WritePrompt(machine.platform, kPromptRow2, c.text, c.bell, c.width);
    EXPECT_EQ(machine.Text(kPromptRow2, 0, 18), std::string(18, 'X')) << c.text;
    EXPECT_EQ(machine.Text(kPromptRow2, 18, 61), c.shown) << c.text;
    EXPECT_EQ(machine.Text(kPromptRow2, 79, 1)[0], c.column79) << c.text;
    EXPECT_EQ(machine.Text(kPromptRow2 + 1, 0, 80), std::string(80, ' ')) << c.text;
    EXPECT_EQ(machine.platform.BellsRung(), c.bells) << c.text;
  }
}

TEST(PromptLine_Blank, EmptiesTheRowFromColumn18) {
  ServicesMachine machine;
  FillRow(machine, kPromptRow3);
  BlankPrompt(machine.platform, kPromptRow3);
  EXPECT_EQ(machine.Text(kPromptRow3, 0, 80), std::string(18, 'X') + std::string(61, ' ') + "X");
}

TEST(TextOutput_WriteAt, IsCutAtTheRowEndAndSkippedOffTheScreen) {
  ServicesMachine machine;
  // Five cells remain from column 75, so fgh is dropped and must not carry on to row 6.
  WriteTextAt(machine.platform, 5, 75, "abcdefgh\a");
  EXPECT_EQ(machine.Text(5, 75, 5), "abcde");
  EXPECT_EQ(machine.Text(6, 0, 3), "   ");
  EXPECT_EQ(machine.platform.BellsRung(), 1u) << "a bell past the cut still rings";

  const auto before = machine.Snapshot();
  // Each place is one step off an edge: rows run from 0 to 24, columns from 0 to 79.
  for (const auto& [row, column] : {std::pair{25, 0}, {-1, 0}, {0, 80}, {3, -1}}) {
    WriteTextAt(machine.platform, row, column, "zz");
  }
  EXPECT_EQ(machine.Snapshot(), before);
}

}  // namespace
}  // namespace vellomir
