// What the program tells its host of the work: the name a window's title shows, and whether a
// close would lose changes to the page, through the main menu's commands.
#include <gtest/gtest.h>

#include <string>

#include "design_machine.h"
#include "support/menu_keys.h"

namespace vellomir {
namespace {

using testing::Bytes;
using testing::DesignMachine;
using testing::MenuKeys;
using testing::PageFileOf;

const Bytes kInkedCode = {0x81, 0, 0xFF, 0xFF, 0, 0, 0xFE};  // byte 0 is 0x81, the rest blank

TEST(WorkState, NamesTheDesignAndPageAndKnowsWhenThePageChanged) {
  const struct {
    const char* what;
    bool inkBeforeStart;  // the page has changed before the menu's first key
    std::string keys;     // from the menu's first row
    const char* name;
    bool modified;
  } kCases[] = {
      {"started", false, "", "page 1 of 1", false},
      {"drawn on", true, "", "page 1 of 1", true},
      {"loaded", true, MenuKeys("Load Design") + " Enter", "TRIO page 1 of 2", false},
      {"loaded, then cleared", false,
       MenuKeys("Load Design") + " Enter " + MenuKeys("Clear Page", "Load Design") + " \"x\"",
       "TRIO page 1 of 2", true},
      {"named and saved", true,
       MenuKeys("Name Design") + " \"CAT\" Enter Enter Enter " +
           MenuKeys("Save Page", "Name Design"),
       "CAT page 1 of 1", false},
      {"drawn on, then a new page", true, MenuKeys("Go To Page") + " \"2\"", "page 2 of 2",
       false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    DesignMachine machine;
    machine.WriteFile("TRIO.PG1", PageFileOf("Author", "One", kInkedCode));
    machine.WriteFile("TRIO.PG2", PageFileOf("Author", "Two", kInkedCode));
    App& app = machine.app();
    if (c.inkBeforeStart) app.page.bytes[7] = 0x10;
    machine.RunMenu(c.keys);
    const WorkState& work = machine.machine.platform().Work();
    EXPECT_EQ(work.Name(), c.name);
    EXPECT_EQ(work.PageModified(), c.modified);
  }
}

}  // namespace
}  // namespace vellomir
