// The name, load and save commands from the main menu (rows 3, 4 and 5), typed as a user
// would: the files they leave on the drive, the prompts and the status rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/design_name.h"
#include "page/page_code.h"
#include "design_machine.h"
#include "shell/text_field.h"
#include "support/menu_keys.h"

namespace vellomir {
namespace {

using testing::Bytes;
using testing::DesignFixture;
using testing::DesignMachine;
using testing::PageFileOf;
using testing::MenuKeys;
using testing::PromptText;

// Drives the design commands by typing keys into the main menu of a `DesignMachine`, then checks
// what they leave in the application's state, on the screen and on the drive. `RunMenu` plays its
// keys until they run out, so a test sees the screen at the point where the script stops, and a
// shorter script is the way to catch a prompt still showing. Files and state that a command should
// meet must therefore be set up before `RunMenu`. Page numbers count from 0 in the state but from
// 1 in file names and on the status row.
const std::string kName = MenuKeys("Name Design") + " ";
// For use straight after the name command: the keys are worked out from the "Name Design" row,
// where that command leaves the menu, and not from the first row. The trailing blank separates
// them from the keys that follow.
const std::string kSaveAfterName = MenuKeys("Save Page", "Name Design") + " ";

// The page code expected after the header when an untouched page is saved; it also serves as a
// body for files whose picture does not matter.
const Bytes kBlankCode = {0, 0, 0, 0, 0, 0xFE};

// Reads screen text at its full length, padding included, so expected values carry their trailing
// blanks. In row 23 the name starts at column 9, the author at 35, the page number at 70 and the
// last page at 75.
std::string Status(DesignMachine& machine, int row, int column, int length) {
  return machine.machine.Text(row, column, length);
}

TEST(DesignCommands, ThreeLetterNameSavesAThreeLetterPageFile) {
  DesignMachine machine;
  machine.RunMenu(kName + "\"CAT\" Enter \"Ann\" Enter \"Cats\" Enter " +
                  kSaveAfterName);
  EXPECT_EQ(machine.Files(), std::vector<std::string>{"CAT.PG1"});
  EXPECT_EQ(machine.FileBytes("CAT.PG1"), PageFileOf("Ann", "Cats", kBlankCode));
  EXPECT_EQ(Status(machine, 23, 9, 8), "CAT     ");
  // The state keeps the name padded to eight characters before the extension, whereas the file on
  // the drive has no blanks.
  EXPECT_EQ(machine.app().design.pageFileNames[0].data(), std::string("CAT     .pg1"));
}

TEST(DesignCommands, NameCommandListsTheDesignsFirst) {
  DesignMachine machine;
  // ONE has two pages and TEMPLATE is no page file, so a list of designs must show ONE once and
  // leave TEMPLATE out.
  for (const char* name : {"ONE.PG1", "TWO.PG1", "ONE.PG2", "TEMPLATE.SYM"}) {
    machine.WriteFile(name, DesignFixture("blank_page.pg1"));
  }
  machine.RunMenu(kName);  // waits in the name entry
  EXPECT_EQ(Status(machine, 2, 20, 26), "Current Design Files on C:");
  EXPECT_EQ(Status(machine, 4, 20, 8), "ONE     ");
  EXPECT_EQ(Status(machine, 5, 20, 8), "TWO     ");
  // An empty third row shows that neither the second page of ONE nor TEMPLATE.SYM was listed.
  EXPECT_EQ(Status(machine, 6, 20, 8), "        ");
  EXPECT_EQ(machine.Prompt(19), PromptText("Enter the Design name. (8 characters max.)"));
  EXPECT_EQ(machine.Prompt(20), PromptText(""));
}

TEST(DesignCommands, SavingPageThreeWritesOnlyItsFile) {
  DesignMachine machine;
  App& app = machine.app();
  GiveDesignName(app.design, FieldOf<kDesignNameChars>("BOOK"));
  // Counted from 0, so this is the third page and its file ends in PG3.
  app.design.currentPage = 2;
  app.design.lastPage = 2;
  machine.RunMenu(MenuKeys("Save Page"));
  EXPECT_EQ(machine.Files(), std::vector<std::string>{"BOOK.PG3"});
}

TEST(DesignCommands, ExistingNameIsQuestioned) {
  DesignMachine machine;
  machine.WriteFile("DOG.PG1", DesignFixture("blank_page.pg1"));
  // Taken as a baseline, so that only bells rung during the run count.
  const uint64_t bellsBefore = machine.machine.Bells();
  machine.RunMenu(kName + "\"DOG\" Enter");
  EXPECT_EQ(machine.Prompt(19),
            PromptText("A Design by that name already exits on the current disk."));
  EXPECT_EQ(machine.Prompt(20),
            PromptText("Press [ESC] to exit, any other key to enter another name."));
  EXPECT_GT(machine.machine.Bells(), bellsBefore);
}

TEST(DesignCommands, EscAtTheQuestionLeavesTheDesignUnnamedAndTheSaveRefused) {
  DesignMachine machine;
  const Bytes dog = DesignFixture("blank_page.pg1");
  machine.WriteFile("DOG.PG1", dog);
  // Gives the page in memory a pattern of its own, so that a save over DOG.PG1 would show up when
  // the bytes are compared at the end.
  machine.app().page.bytes.fill(0x11);
  machine.RunMenu(kName + "\"DOG\" Enter Esc " + kSaveAfterName);
  EXPECT_EQ(machine.Prompt(19), PromptText("Please name the design before attempting to save it."));
  EXPECT_EQ(machine.Prompt(20), PromptText("Press any key to continue."));
  EXPECT_EQ(Status(machine, 23, 9, 8), "        ");
  const DesignState& design = machine.app().design;
  EXPECT_EQ(design.designName, BlankField<kDesignNameChars>());
  EXPECT_EQ(design.pageFileNames[0].data(), std::string("DOG     .pg1"));  // the refused name
  EXPECT_EQ(machine.Files(), std::vector<std::string>{"DOG.PG1"});
  EXPECT_EQ(machine.FileBytes("DOG.PG1"), dog);
}

TEST(DesignCommands, AnotherKeyAtTheQuestionAsksForAnotherName) {
  DesignMachine machine;
  machine.WriteFile("DOG.PG1", DesignFixture("blank_page.pg1"));
  // The Space only answers the question and is not part of the new name. The three Enters after it
  // close the name, author and title entries.
  machine.RunMenu(kName + "\"DOG\" Enter Space \"CAT\" Enter Enter Enter " +
                  kSaveAfterName);
  EXPECT_EQ(machine.app().design.designName, FieldOf<kDesignNameChars>("CAT"));
  EXPECT_EQ(machine.Files(), (std::vector<std::string>{"CAT.PG1", "DOG.PG1"}));
}

TEST(DesignCommands, ANewNameStartsTheDesignOverAsOnePage) {
  struct Case {
    const char* keys;
    bool fromDisk;
    int lastPageAfter;
  };
  const Case cases[] = {
      {"\"NEW\" Enter Enter Enter", true, 0},  // a new name clears fromDisk
      {"Esc Esc Esc", false, 0},               // nothing entered, and not from the disk
      {"Esc Esc Esc", true, 3},                // nothing entered: the loaded design stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    DesignMachine machine;
    DesignState& design = machine.app().design;
    GiveDesignName(design, FieldOf<kDesignNameChars>("OLD"));
    design.fromDisk = c.fromDisk;
    design.currentPage = 2;
    design.lastPage = 3;
    machine.RunMenu(kName + c.keys);
    EXPECT_EQ(design.lastPage, c.lastPageAfter);
    // Zero stands for a design started over, which must also return to the first page; the status
    // row then shows "1" for both numbers. The case that keeps its pages skips these checks.
    if (c.lastPageAfter == 0) {
      EXPECT_EQ(design.currentPage, 0);
      EXPECT_EQ(Status(machine, 23, 70, 1), "1");
      EXPECT_EQ(Status(machine, 23, 75, 1), "1");
    }
  }
}

TEST(DesignCommands, LoadingPagesOneTwoAndFourGivesTwoPages) {
  DesignMachine machine;
  // Its first two code bytes differ from the 0x22 the page is filled with below, so the checks on
  // bytes 0 and 1 can tell loaded data from what was there before.
  Bytes first = PageFileOf("First author", "Page one", {0x81, 0, 0xFF, 0xFF, 0, 0, 0xFE});
  machine.WriteFile("TRIO.PG1", first);
  machine.WriteFile("TRIO.PG2", PageFileOf("Second", "Page two", kBlankCode));
  machine.WriteFile("TRIO.PG4", PageFileOf("Fourth", "Page four", kBlankCode));
  App& app = machine.app();
  app.page.bytes.fill(0x22);
  machine.RunMenu(MenuKeys("Load Design") + " Enter");  // the first (and only) design
  EXPECT_EQ(app.design.designName, FieldOf<kDesignNameChars>("TRIO"));
  // The count stops at the first gap: pages 1 and 2 exist and 3 does not, so page 4 is not
  // reached. The last page is 1 counted from 0, shown as "2" on the status row.
  EXPECT_EQ(app.design.lastPage, 1);
  EXPECT_EQ(app.design.currentPage, 0);
  EXPECT_EQ(app.page.bytes[0], 0x81);
  EXPECT_EQ(app.page.bytes[1], 0);
  EXPECT_EQ(Status(machine, 23, 9, 8), "TRIO    ");
  // Author of page 1, padded to 25 characters; the authors in the other two files must not replace
  // it.
  EXPECT_EQ(Status(machine, 23, 35, 25), "First author             ");
  EXPECT_EQ(Status(machine, 23, 70, 1), "1");
  EXPECT_EQ(Status(machine, 23, 75, 1), "2");
  // The view shows the page loaded: its first byte at the view's top left.
  EXPECT_EQ(machine.machine.ScreenBytes({kViewLeftColumn, kViewTopLine, 1, 1}), Bytes{0x81});
}

TEST(DesignCommands, EscInThePickerLoadsNothing) {
  DesignMachine machine;
  machine.WriteFile("TRIO.PG1", PageFileOf("Author", "Title", {0x81}));
  App& app = machine.app();
  app.page.bytes.fill(0x22);
  machine.RunMenu(MenuKeys("Load Design") + " Esc");
  EXPECT_EQ(app.design.designName, BlankField<kDesignNameChars>());
  EXPECT_EQ(app.page.bytes[0], 0x22);
  // The spot lies well inside the view, where the picker had been drawn, so finding the page's own
  // pattern there shows that the view was repainted after Esc.
  EXPECT_EQ(machine.machine.ScreenBytes({kViewLeftColumn + 30, kViewTopLine + 20, 1, 1}),
            Bytes{0x22});  // the picker's frame is gone
}

TEST(DesignCommands, SaveOntoAFullDiskSaysSoAndKeepsTheEarlierFile) {
  DesignMachine machine;
  const Bytes earlier = DesignFixture("ink_across_stretches.pg1");
  machine.WriteFile("FULL.PG1", earlier);
  App& app = machine.app();
  GiveDesignName(app.design, FieldOf<kDesignNameChars>("FULL"));
  app.page.bytes.fill(0x3C);
  // Space is cut only once the earlier file is on the drive, so the shortage meets the save and
  // nothing before it.
  machine.machine.platform().SetDiskSpaceForTesting(40);
  const uint64_t bellsBefore = machine.machine.Bells();
  machine.RunMenu(MenuKeys("Save Page"));
  EXPECT_EQ(machine.Prompt(19), PromptText("The disk is unable to accommodate the design."));
  EXPECT_EQ(machine.Prompt(20), PromptText("Press any key to continue."));
  EXPECT_GT(machine.machine.Bells(), bellsBefore);
  // A save that emptied or partly rewrote the old file before running out of space would fail
  // here. The list of files below also rules out a leftover partial file.
  EXPECT_EQ(machine.FileBytes("FULL.PG1"), earlier);
  EXPECT_EQ(machine.Files(), std::vector<std::string>{"FULL.PG1"});
}

// Names the file layer would refuse, take for a pattern ("*" would match DOG.PG1) or for a
// device: each is refused at once, the design keeps its name and the entry is asked for again.
TEST(DesignCommands, AnInvalidNameIsRefusedAndAskedForAgain) {
  const char* const entries[] = {
      "\"A B\"",        "\"A*\"", "\"*\"", "\"A.B\"", "\"CON\"", "\"nul\"", "\"LPT1\"",
      "\"A\" F1 \"B\"",           // an extended key's character 0 inside the name
      "\" DOG\"",       "Space",  // a leading blank; blanks alone
  };
  for (const char* entry : entries) {
    SCOPED_TRACE(entry);
    // Sets up the same drive and named design for both runs of an entry, then checks that nothing
    // was renamed. The machine is passed in by reference because the prompts and files are read
    // from it afterwards.
    const auto named = [&](DesignMachine& machine, const std::string& more) {
      machine.WriteFile("DOG.PG1", DesignFixture("blank_page.pg1"));
      GiveDesignName(machine.app().design, FieldOf<kDesignNameChars>("OLD"));
      machine.RunMenu(kName + entry + " Enter" + more);
      EXPECT_EQ(machine.app().design.designName, FieldOf<kDesignNameChars>("OLD"));
      // The page file names must stay as well, unlike after a name that already exists, where the
      // refused name remains in them.
      EXPECT_EQ(machine.app().design.pageFileNames[0].data(), std::string("OLD     .pg1"));
    };
    DesignMachine refused;
    // With no further keys the script runs out at the message, so the prompt rows still show it.
    named(refused, "");
    EXPECT_EQ(refused.Prompt(19),
              PromptText("I'm sorry, the design name you have entered is invalid."));
    EXPECT_EQ(refused.Prompt(20), PromptText("Press any key to reenter the design name."));
    // The start-up rings no bell; the message rings one.
    EXPECT_EQ(refused.machine.Bells(), 1u);

    // A key, and the name is asked for again, the field showing the name kept.
    DesignMachine again;
    named(again, " Space");
    EXPECT_EQ(again.Prompt(19), PromptText("Enter the Design name. (8 characters max.)"));
    EXPECT_EQ(again.Prompt(20), PromptText(""));
    EXPECT_EQ(Status(again, 23, 9, 8), "OLD     ");
    // Neither the refused entry nor the return to the name entry may add, rename or remove a file.
    EXPECT_EQ(again.Files(), std::vector<std::string>{"DOG.PG1"});
  }
}

TEST(DesignCommands, AValidNameAfterAnInvalidOneIsTaken) {
  DesignMachine machine;
  // The Space is used up by the message. If it reached the entry, the name would begin with a
  // blank and be refused again.
  machine.RunMenu(kName + "\"A.B\" Enter Space \"CAT\" Enter Enter Enter " +
                  kSaveAfterName);
  EXPECT_EQ(machine.app().design.designName, FieldOf<kDesignNameChars>("CAT"));
  EXPECT_EQ(Status(machine, 23, 9, 8), "CAT     ");
  EXPECT_EQ(machine.Files(), std::vector<std::string>{"CAT.PG1"});
}

}  // namespace
}  // namespace vellomir
