// Control keys typed into the text entries of the name command and the options screen: each
// rings the bell and leaves the entry, the stored value and the whole screen as they would be
// without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "support/menu_keys.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::MenuKeys;
using testing::RunEnd;
using testing::TestMachine;

// Ctrl+J would feed a line (scrolling the screen at the status rows), Ctrl+G ring unseen,
// Ctrl+H is Backspace and Ctrl+M RETURN, so those two are not here.
const char* const kControlKeys[] = {"Ctrl+A", "Ctrl+G", "Tab", "Ctrl+J", "Ctrl+L", "Ctrl+Z"};

struct EntryCase {
  const char* entry;
  std::string before;  // from the menu's first row into the entry
  std::string after;   // from the entry's RETURN to a wait
};

// The options' path is their last option.
const EntryCase kEntries[] = {
    {"design name", MenuKeys("Name Design") + " ", " Enter Enter "},
    {"author", MenuKeys("Name Design") + " \"N\" Enter ", " Enter "},
    {"title", MenuKeys("Name Design") + " \"N\" Enter Enter ", " "},
    {"options path", MenuKeys("Options") + " Up Enter ", " "},
};

struct Outcome {
  std::vector<uint8_t> screen;
  uint64_t bells = 0;
  std::string name, author, title, path;
};

// The entry takes "WO" `control` "RK" and RETURN (a folder of the drive, for the path).
Outcome RunEntry(const EntryCase& c, const std::string& control) {
  TestMachine machine;
  std::filesystem::create_directories(machine.drive().Path() / "WORK");
  machine.Type(c.before + "\"WO\" " + control + " \"RK\" Enter" + c.after);
  EXPECT_EQ(machine.RunMenu().end, RunEnd::Stopped);
  const App& app = machine.app();
  return Outcome{machine.ScreenBytes(),
                 machine.Bells(),
                 std::string(app.design.designName.begin(), app.design.designName.end()),
                 std::string(app.design.author.begin(), app.design.author.end()),
                 std::string(app.design.title.begin(), app.design.title.end()),
                 app.settings.fallbackPath.data()};
}

TEST(ControlKeys, AreRefusedWithTheBellInEveryEntry) {
  for (const EntryCase& entry : kEntries) {
    const Outcome plain = RunEntry(entry, "");
    for (const char* control : kControlKeys) {
      SCOPED_TRACE(std::string(entry.entry) + ", " + control);
      const Outcome typed = RunEntry(entry, control);
      EXPECT_EQ(typed.bells, plain.bells + 1);
      EXPECT_TRUE(typed.screen == plain.screen) << "the screen differs";
      EXPECT_EQ(typed.name, plain.name);
      EXPECT_EQ(typed.author, plain.author);
      EXPECT_EQ(typed.title, plain.title);
      EXPECT_EQ(typed.path, plain.path);
    }
  }
}

// The plain runs do store what was typed, so the comparison above says something.
TEST(ControlKeys, ThePlainEntriesStoreWhatWasTyped) {
  EXPECT_EQ(RunEntry(kEntries[0], "").name, "WORK    ");
  EXPECT_EQ(RunEntry(kEntries[1], "").author.substr(0, 5), "WORK ");
  EXPECT_EQ(RunEntry(kEntries[2], "").title.substr(0, 5), "WORK ");
  EXPECT_EQ(RunEntry(kEntries[3], "").path, "WORK");
}

}  // namespace
}  // namespace vellomir
