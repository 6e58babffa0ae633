// The monkey's generator: the same keys for a seed, every menu row and every kind of key
// visited, the menu walks, and a script the key-script parser takes whole.
#include "monkey_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "keys/key_script.h"
#include "monkey_run.h"

namespace vellomir::monkey {
namespace {

// Checks the key generator, the menu walk and the generated script with fixed seeds, so a failure
// repeats exactly. Visits starts a new generator on each call and takes its first visits in order;
// the tests then compare such lists with each other or tally the rows and kinds of key in them.
// The last test gives a whole script to the parser and counts its steps.
std::vector<Visit> Visits(uint64_t seed, int count) {
  MonkeyKeys keys(seed);
  std::vector<Visit> visits;
  for (int i = 0; i < count; ++i) visits.push_back(keys.NextVisit());
  return visits;
}

TEST(MonkeyKeys, ASeedGivesTheSameKeysAndAnotherSeedOthers) {
  const std::vector<Visit> first = Visits(7, 200);
  const std::vector<Visit> again = Visits(7, 200);
  const std::vector<Visit> other = Visits(8, 200);
  bool differs = false;
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].row, again[i].row);
    EXPECT_EQ(first[i].keys, again[i].keys);
    // One differing visit is enough, since two seeds may agree on single visits by chance.
    differs = differs || first[i].keys != other[i].keys;
  }
  EXPECT_TRUE(differs);
}

TEST(MonkeyKeys, VisitsEveryRowWithEveryKindOfKey) {
  std::set<int> rows;
  std::map<std::string, int> kinds;
  int exits = 0;
  int exitsAbandoned = 0;
  for (const Visit& visit : Visits(1, 3000)) {
    rows.insert(visit.row);
    if (visit.row == kExitRow) {
      ASSERT_EQ(visit.keys.size(), 1u);
      ++(visit.confirmsExit ? exits : exitsAbandoned);
      EXPECT_EQ(visit.confirmsExit, visit.keys[0] != "Esc");
      continue;
    }
    EXPECT_FALSE(visit.confirmsExit);
    for (const std::string& key : visit.keys) {
      // A key can count under two kinds: an escaped quote or backslash counts under the quote here
      // and again as escaped below.
      for (const char* kind : {"!", "\"", "Alt+", "Ctrl+", "Kp", "F", "Left", "Up", "Home", "PgDn",
                               "Enter", "Esc", "Backspace", "Tab", "Space"}) {
        if (key.starts_with(kind)) ++kinds[kind];
      }
      if (key == "\"\\\\\"" || key == "\"\\\"\"") ++kinds["escaped"];
    }
    // Each visit ends by leaving its command.
    ASSERT_GE(visit.keys.size(), 2u);
  }
  for (int row = kFirstRow; row <= kExitRow; ++row) EXPECT_TRUE(rows.contains(row)) << row;
  for (const char* kind : {"!", "\"", "Alt+", "Ctrl+", "Kp", "F", "Left", "Up", "Home", "PgDn",
                           "Enter", "Esc", "Backspace", "Tab", "Space", "escaped"}) {
    // A kind that was not met gets a new entry of 0 here, so it fails by name.
    EXPECT_GT(kinds[kind], 0) << kind;
  }
  EXPECT_GT(exits, 0);
  EXPECT_GT(exitsAbandoned, 0);
}

TEST(MenuWalk, GoesTheShortWayRound) {
  struct Case {
    int from;
    int to;
    const char* key;
    size_t steps;
  };
  // Rows 2 to 17 form a ring of 16: from 3 to 16 is 13 steps down but 3 up, by way of 2 and 17. At
  // 8 steps both ways are equal, and Down is expected.
  const Case cases[] = {
      {2, 2, "", 0},    {2, 5, "Down", 3},  {2, 17, "Up", 1},   {17, 2, "Down", 1},
      {3, 16, "Up", 3}, {16, 3, "Down", 3}, {10, 2, "Down", 8}, {2, 10, "Down", 8},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> walk = MenuWalk(c.from, c.to);
    // The extra key is the closing Enter, due even when no step is needed. A wrong size must stop
    // the test before walk is indexed.
    ASSERT_EQ(walk.size(), c.steps + 1) << c.from << " to " << c.to;
    for (size_t i = 0; i < c.steps; ++i) EXPECT_EQ(walk[i], c.key);
    EXPECT_EQ(walk.back(), "Enter");
  }
}

TEST(MonkeyScript, IsAKeyScriptOfAtLeastTheKeysAsked) {
  KeyScript script;
  std::string error;
  ASSERT_TRUE(ParseKeyScript(MonkeyScript(3, 20000), "monkey", script, error)) << error;
  size_t keys = 0;
  size_t ahead = 0;
  for (const ScriptStep& step : script) {
    keys += step.kind == ScriptStep::Kind::Key;
    ahead += step.typing == Typing::Ahead;
  }
  // The count may pass 20000, because the script ends only after a whole visit.
  EXPECT_GE(keys, 20000u);
  EXPECT_GT(ahead, 0u);
}

}  // namespace
}  // namespace vellomir::monkey
