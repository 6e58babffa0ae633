// Undo and redo at the main menu, typed as a user would: Ctrl+Z and Ctrl+Y across commands
// that change the page, the bell when there is no step, the ring's 16 steps, and the fresh
// history of another page or design, whose switch is itself the one step that can be undone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "page/page_code.h"
#include "page/page_file.h"
#include "macpaint_files.h"
#include "page/page_buffer.h"
#include "shell/text_field.h"
#include "support/menu_keys.h"
#include "tool_machine.h"

namespace vellomir {
namespace {

using testing::LitDots;
using testing::MenuKeys;
using testing::PageDots;
using testing::Steps;
using testing::ToolMachine;

// A key script built command by command from the main menu, the bar's row followed along.
class MenuScript {
 public:
  MenuScript& Command(std::string_view command, std::string_view keys) {
    keys_ += MenuKeys(command, bar_) + " " + std::string(keys) + " ";
    bar_ = command;
    return *this;
  }
  MenuScript& Keys(std::string_view keys) {
    keys_ += std::string(keys) + " ";
    return *this;
  }
  MenuScript& Name() { return Command("Name Design", "\"T\" Enter Enter Enter"); }
  MenuScript& Save() { return Command("Save Page", ""); }
  MenuScript& Box() { return Command("Shapes", "F2 Enter Esc"); }             // 4 dots at (237, 67)
  MenuScript& Line() { return Command("Shapes", "F1 Right Enter Esc Esc"); }  // (237..245, 67)
  MenuScript& Circle() { return Command("Shapes", "Down F3 Enter Esc"); }     // 3 dots at (237, 75)
  MenuScript& Clear() { return Command("Clear Page", "Space"); }
  MenuScript& ToggleDot() { return Command("Cut/Paste", "F4 Enter Esc Esc"); }  // dot (240, 64)
  const std::string& Text() const { return keys_; }

 private:
  std::string keys_;
  std::string bar_{kMenuRowNames.front()};
};

PageDots Box() {
  return {{237, 67}, {238, 67}, {237, 68}, {238, 68}};
}
PageDots Line() {
  PageDots dots;
  for (int x = 237; x <= 245; ++x) dots.insert({x, 67});
  return dots;
}
PageDots Circle() {
  return {{236, 75}, {237, 75}, {238, 75}};
}
PageDots Joined(PageDots a, const PageDots& b) {
  a.insert(b.begin(), b.end());
  return a;
}

struct Outcome {
  PageDots saved;
  uint64_t bells;
};

Outcome RunAndSave(const MenuScript& script) {
  ToolMachine machine;
  machine.machine.Type(MenuScript(script).Name().Save().Text());
  machine.machine.RunMenu();
  return {machine.SavedDots(), machine.machine.Bells()};
}

TEST(Undo, StepsBackAndForwardAcrossThreeCommands) {
  const MenuScript three = MenuScript().Box().Line().Clear();
  struct Case {
    const char* name;
    std::string undoKeys;
    PageDots saved;
    uint64_t bells;
  };
  const Case cases[] = {
      {"no undo", "", {}, 0},
      {"the clear taken back", "Ctrl+Z", Joined(Box(), Line()), 0},
      {"the line too", "Ctrl+Z Ctrl+Z", Box(), 0},
      {"all three", "Ctrl+Z Ctrl+Z Ctrl+Z", {}, 0},
      {"one too many rings", "Ctrl+Z Ctrl+Z Ctrl+Z Ctrl+Z", {}, 1},
      {"redo the box", "Ctrl+Z Ctrl+Z Ctrl+Z Ctrl+Y", Box(), 0},
      {"redo two", "Ctrl+Z Ctrl+Z Ctrl+Z Ctrl+Y Ctrl+Y", Joined(Box(), Line()), 0},
      {"redo all, then one too many", "Ctrl+Z Ctrl+Z Ctrl+Z Ctrl+Y Ctrl+Y Ctrl+Y Ctrl+Y", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = RunAndSave(MenuScript(three).Keys(c.undoKeys));
    EXPECT_EQ(outcome.saved, c.saved);
    EXPECT_EQ(outcome.bells, c.bells);
  }
}

TEST(Undo, ANewCommandAfterUndoDropsWhatCouldBeRedone) {
  const Outcome outcome =
      RunAndSave(MenuScript().Box().Line().Keys("Ctrl+Z").Circle().Keys("Ctrl+Y"));
  EXPECT_EQ(outcome.saved, Joined(Box(), Circle()));
  EXPECT_EQ(outcome.bells, 1u);
}

TEST(Undo, CommandsThatLeaveThePageAloneMakeNoStep) {
  // The scroll, an abandoned shape and a naming change nothing on the page.
  const Outcome outcome = RunAndSave(MenuScript()
                                         .Box()
                                         .Command("Scroll Page", "Right Down Esc")
                                         .Command("Shapes", "F2 Right Esc Esc")
                                         .Name()
                                         .Keys("Ctrl+Z Ctrl+Z"));
  EXPECT_EQ(outcome.saved, PageDots{});
  EXPECT_EQ(outcome.bells, 1u);
}

TEST(Undo, NothingToUndoAtStartRingsAndChangesNothingShown) {
  ToolMachine machine;
  machine.machine.Type("Ctrl+Z Ctrl+Y");
  machine.machine.RunMenu();
  EXPECT_EQ(machine.machine.Bells(), 2u);
  ToolMachine plain;
  plain.machine.RunMenu();
  EXPECT_EQ(machine.machine.ScreenBytes(), plain.machine.ScreenBytes());
}

TEST(Undo, TheStatusRowsShowNothingNew) {
  ToolMachine drawn;
  drawn.machine.Type(MenuScript().Name().Box().Text());
  drawn.machine.RunMenu();
  ToolMachine undone;
  undone.machine.Type(MenuScript().Name().Box().Keys("Ctrl+Z").Text());
  undone.machine.RunMenu();
  for (const int row : {22, 23, 24}) {
    EXPECT_EQ(undone.machine.TextRow(row), drawn.machine.TextRow(row)) << row;
  }
  EXPECT_TRUE(LitDots(undone.app().page).empty());
}

TEST(Undo, TheRingHoldsSixteenSteps) {
  MenuScript script;
  for (int i = 0; i < 17; ++i) script.ToggleDot();  // odd: the dot ends up set
  ToolMachine sixteen;
  sixteen.machine.Type(MenuScript(script).Keys(Steps("Ctrl+Z", 16)).Text());
  sixteen.machine.RunMenu();
  EXPECT_EQ(sixteen.machine.Bells(), 0u);
  EXPECT_EQ(LitDots(sixteen.app().page), (PageDots{{240, 64}}));  // as after the first toggle

  ToolMachine seventeen;
  seventeen.machine.Type(MenuScript(script).Keys(Steps("Ctrl+Z", 17)).Text());
  seventeen.machine.RunMenu();
  EXPECT_EQ(seventeen.machine.Bells(), 1u);
  EXPECT_EQ(LitDots(seventeen.app().page), (PageDots{{240, 64}}));
}

TEST(Undo, ANewPageStartsAFreshHistoryWhoseOneStepTakesItBack) {
  const MenuScript newPage = MenuScript().Box().Line().Command("Go To Page", "\"2\"");
  struct Case {
    const char* keys;
    PageDots page;
    const char* pageDigits;  // current, last
    uint64_t bells;
  };
  const Case cases[] = {
      {"", {}, "22", 0},
      {"Ctrl+Z", Joined(Box(), Line()), "11", 0},
      {"Ctrl+Z Ctrl+Z", Joined(Box(), Line()), "11", 1},  // the older steps are gone
      {"Ctrl+Z Ctrl+Y", {}, "22", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ToolMachine machine;
    machine.machine.Type(MenuScript(newPage).Keys(c.keys).Text());
    machine.machine.RunMenu();
    EXPECT_EQ(LitDots(machine.app().page), c.page);
    EXPECT_EQ(machine.machine.Text(23, 70, 1) + machine.machine.Text(23, 75, 1), c.pageDigits);
    EXPECT_EQ(machine.app().design.lastPage + 1, c.pageDigits[1] - '0');
    EXPECT_EQ(machine.machine.Bells(), c.bells);
  }
}

TEST(Undo, ALoadIsUndoneWithItsDesignSoASaveWritesTheRightFile) {
  // Design B's page 1: one byte of ink, 0x81, at the page's first byte.
  std::vector<uint8_t> file(kPageHeaderBytes, ' ');
  for (const uint8_t b : {0x81, 0, 0xFF, 0xFF, 0, 0, 0xFE}) file.push_back(b);
  const MenuScript loaded = MenuScript().Name().Box().Command("Load Design", "Enter");

  ToolMachine machine;
  machine.machine.drive().WriteFile("B.PG1", file);
  machine.machine.Type(MenuScript(loaded).Keys("Ctrl+Z").Save().Text());
  machine.machine.RunMenu();
  EXPECT_EQ(machine.machine.Text(23, 9, 8), "T       ");
  EXPECT_EQ(machine.app().design.designName, FieldOf<kDesignNameChars>("T"));
  EXPECT_EQ(machine.SavedDots(), Box());                       // saved as T.PG1
  EXPECT_EQ(machine.machine.drive().ReadFile("B.PG1"), file);  // B's page untouched

  ToolMachine redone;
  redone.machine.drive().WriteFile("B.PG1", file);
  redone.machine.Type(MenuScript(loaded).Keys("Ctrl+Z Ctrl+Y Ctrl+Z Ctrl+Z Ctrl+Y").Text());
  redone.machine.RunMenu();
  EXPECT_EQ(redone.machine.Bells(), 1u);  // the box before the load can no longer be undone
  EXPECT_EQ(redone.machine.Text(23, 9, 8), "B       ");
  EXPECT_EQ(redone.app().page.bytes[0], 0x81);
  EXPECT_EQ(LitDots(redone.app().page).size(), 2u);
}

// A new name given on either side of a load's step stays with that side: undoing and redoing
// the load brings back the design as it was last shown there, so a save after them writes the
// file the user named, not the one loaded.
TEST(Undo, ANameGivenAfterALoadSurvivesItsUndoAndRedo) {
  std::vector<uint8_t> file(kPageHeaderBytes, ' ');
  for (const uint8_t b : {0x81, 0, 0xFF, 0xFF, 0, 0, 0xFE}) file.push_back(b);
  const MenuScript loaded = MenuScript().Name().Box().Command("Load Design", "Enter");
  struct Case {
    const char* name;
    MenuScript script;
    const char* shownName;
    const char* savedFile;
  };
  const Case cases[] = {
      {"renamed after the load", MenuScript(loaded).Command("Name Design", "\"C\" Enter Enter Enter")
                                     .Keys("Ctrl+Z Ctrl+Y"),
       "C       ", "C.pg1"},
      {"renamed after undoing it", MenuScript(loaded).Keys("Ctrl+Z")
                                       .Command("Name Design", "\"D\" Enter Enter Enter")
                                       .Keys("Ctrl+Y Ctrl+Z"),
       "D       ", "D.pg1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ToolMachine machine;
    machine.machine.drive().WriteFile("B.PG1", file);
    machine.machine.Type(MenuScript(c.script).Save().Text());
    machine.machine.RunMenu();
    EXPECT_EQ(machine.machine.Text(23, 9, 8), c.shownName);
    // The page extension is written in lower case.
    EXPECT_TRUE(machine.machine.drive().Exists(c.savedFile)) << c.savedFile;
    EXPECT_EQ(machine.machine.drive().ReadFile("B.PG1"), file);
  }
}

TEST(Undo, ALoadThatFallsOutOfTheRingIsNoLongerUndone) {
  std::vector<uint8_t> file(kPageHeaderBytes, ' ');
  for (const uint8_t b : {0x81, 0, 0xFF, 0xFF, 0, 0, 0xFE}) file.push_back(b);
  MenuScript script = MenuScript().Name().Box().Command("Load Design", "Enter");
  for (int i = 0; i < 16; ++i) script.ToggleDot();  // even: the dot ends up as loaded, clear
  ToolMachine machine;
  machine.machine.drive().WriteFile("B.PG1", file);
  machine.machine.Type(script.Keys(Steps("Ctrl+Z", 17)).Text());
  machine.machine.RunMenu();
  EXPECT_EQ(machine.machine.Bells(), 1u);
  EXPECT_EQ(machine.machine.Text(23, 9, 8), "B       ");
  // The oldest state left is the page as loaded.
  EXPECT_EQ(LitDots(machine.app().page), (PageDots{{0, 0}, {7, 0}}));
}

// A switch to another design or page that leaves the page buffer as it was (a blank page
// replaced by a blank one) is still a switch: the old page's history is not carried over to
// the new design, and the switch is the one step that Ctrl+Z takes back.
TEST(Undo, ASwitchThatKeepsTheBlankPageStillStartsAFreshHistory) {
  std::vector<uint8_t> blankPage(kPageHeaderBytes, ' ');
  for (const uint8_t b : {0, 0, 0, 0, 0x00, 0xFE}) blankPage.push_back(b);
  struct Switch {
    const char* name;
    const char* command;
    const char* keys;
    const char* shownName;   // after the switch, on row 23 from column 9
    const char* pageDigits;  // current, last
  };
  const Switch switches[] = {
      {"a load", "Load Design", "Enter", "B       ", "11"},
      {"a picture import", "Load Picture", "Enter", "DOG     ", "11"},
      {"a new page", "Go To Page", "\"2\"", "T       ", "22"},
  };
  struct Case {
    const char* keys;
    bool switched;  // whether the design after the switch is shown
    uint64_t bells;
  };
  const Case cases[] = {
      {"", true, 0},
      {"Ctrl+Z", false, 0},
      {"Ctrl+Z Ctrl+Z", false, 1},  // the box drawn before the switch is not brought back
      {"Ctrl+Z Ctrl+Y", true, 0},
  };
  for (const Switch& s : switches) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s.name) + ": " + c.keys);
      // The design T with a box drawn and cleared again: its page is blank, with history.
      MenuScript script = MenuScript().Name().Box().Clear().Command(s.command, s.keys);
      ToolMachine machine;
      machine.machine.drive().WriteFile("B.PG1", blankPage);
      machine.machine.drive().WriteFile("DOG.MAC",
                                        testing::WrappedMacPaint("Dog", testing::BlankRows(720)));
      machine.machine.Type(script.Keys(c.keys).Text());
      machine.machine.RunMenu();
      EXPECT_TRUE(LitDots(machine.app().page).empty());
      EXPECT_EQ(machine.machine.Text(23, 9, 8), c.switched ? s.shownName : "T       ");
      EXPECT_EQ(machine.machine.Text(23, 70, 1) + machine.machine.Text(23, 75, 1),
                c.switched ? s.pageDigits : "11");
      EXPECT_EQ(machine.machine.Bells(), c.bells);
    }
  }
}

}  // namespace
}  // namespace vellomir
