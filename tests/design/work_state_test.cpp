// What the program tells its host of the work: the name a window's title shows, and whether a
// close would lose changes to the page, through the main menu's commands.
#include <gtest/gtest.h>

#include <string>

#include "design_machine.h"

namespace vellomir {
namespace {

using testing::Bytes;
using testing::DesignMachine;
using testing::PageFileOf;

const Bytes kInkedCode = {0x81, 0, 0xFF, 0xFF, 0, 0, 0xFE};  // byte 0 is 0x81, the rest blank

TEST(WorkState, NamesTheDesignAndPageAndKnowsWhenThePageChanged) {
  const struct {
    const char* what;
    bool inkBeforeStart;  // the page has changed before the menu's first key
    const char* keys;     // from the menu's first row
    const char* name;
    bool modified;
  } kCases[] = {
      {"started", false, "", "page 1 of 1", false},
      {"drawn on", true, "", "page 1 of 1", true},
      {"loaded", true, "Down Down Enter Enter", "TRIO page 1 of 2", false},
      {"loaded, then cleared", false, "Down Down Enter Enter Down Down Down Down Down Enter \"x\"",
       "TRIO page 1 of 2", true},
      {"named and saved", true, "Down Enter \"CAT\" Enter Enter Enter Down Down Enter",
       "CAT page 1 of 1", false},
      {"drawn on, then a new page", true, "Down Down Down Down Down Down Enter \"2\"",
       "page 2 of 2", false},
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
