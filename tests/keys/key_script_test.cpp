#include "keys/key_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_drive.h"

namespace vellomir {
namespace {

KeyScript Parsed(std::string_view text) {
  KeyScript script;
  std::string error;
  EXPECT_TRUE(ParseKeyScript(text, "test", script, error)) << error;
  return script;
}

std::string FaultOf(std::string_view text) {
  KeyScript script;
  std::string error;
  EXPECT_FALSE(ParseKeyScript(text, "keys.txt", script, error)) << text;
  EXPECT_TRUE(script.empty());
  return error;
}

struct TokenCase {
  const char* token;
  Key key;
};

// Every key token, with the character and scan code the BIOS would report.
const TokenCase kTokenCases[] = {
    {"Left", {0, 0x4B}},     {"Right", {0, 0x4D}},     {"Up", {0, 0x48}},
    {"Down", {0, 0x50}},     {"Home", {0, 0x47}},      {"End", {0, 0x4F}},
    {"PgUp", {0, 0x49}},     {"PgDn", {0, 0x51}},      {"Ins", {0, 0x52}},
    {"Del", {0, 0x53}},      {"F1", {0, 0x3B}},        {"F2", {0, 0x3C}},
    {"F5", {0, 0x3F}},       {"F9", {0, 0x43}},        {"F10", {0, 0x44}},
    {"Enter", {13, 0x1C}},   {"Esc", {27, 0x01}},      {"Backspace", {8, 0x0E}},
    {"Tab", {9, 0x0F}},      {"Space", {32, 0x39}},    {"Kp0", {'0', 0x52}},
    {"Kp1", {'1', 0x4F}},    {"Kp2", {'2', 0x50}},     {"Kp3", {'3', 0x51}},
    {"Kp4", {'4', 0x4B}},    {"Kp5", {'5', 0x4C}},     {"Kp6", {'6', 0x4D}},
    {"Kp7", {'7', 0x47}},    {"Kp8", {'8', 0x48}},     {"Kp9", {'9', 0x49}},
    {"KpPlus", {'+', 0x4E}}, {"KpMinus", {'-', 0x4A}}, {"Alt+A", {0, 0x1E}},
    {"Alt+z", {0, 0x2C}},    {"Alt+1", {0, 0x78}},     {"Alt+9", {0, 0x80}},
    {"Alt+0", {0, 0x81}},    {"Ctrl+C", {3, 0x2E}},    {"Ctrl+a", {1, 0x1E}},
    {"ENTER", {13, 0x1C}},   {"pgdn", {0, 0x51}},      {"kp4", {'4', 0x4B}},
};

TEST(KeyScript_Parse, EveryTokenGivesItsPcKey) {
  for (const TokenCase& entry : kTokenCases) {
    KeyScript script = Parsed(entry.token);
    ASSERT_EQ(script.size(), 1u) << entry.token;
    EXPECT_EQ(script[0].kind, ScriptStep::Kind::Key) << entry.token;
    EXPECT_EQ(script[0].key, entry.key) << entry.token;
    EXPECT_EQ(script[0].typing, Typing::WhenAsked) << entry.token;
  }
}

TEST(KeyScript_Parse, TextTypesEachCharacterWithItsUsScanCode) {
  KeyScript script = Parsed(R"("aZ 1!\"\\")");
  const Key expected[] = {{'a', 0x1E}, {'Z', 0x2C}, {' ', 0x39}, {'1', 0x02},
                          {'!', 0x02}, {'"', 0x28}, {'\\', 0x2B}};
  ASSERT_EQ(script.size(), std::size(expected));
  for (size_t i = 0; i < script.size(); ++i) EXPECT_EQ(script[i].key, expected[i]) << i;
}

TEST(KeyScript_Parse, CommentsAndLinesAreSkippedAndCounted) {
  KeyScript script = Parsed("# a title line\nDown   # move\n\n\t\"# not a comment\" Enter\n");
  ASSERT_EQ(script.size(), 1u + 15u + 1u);
  EXPECT_EQ(script[0].line, 2);
  EXPECT_EQ(script[1].key.character, '#');
  EXPECT_EQ(script[1].line, 4);
  EXPECT_EQ(script.back().key, (Key{13, 0x1C}));
}

TEST(KeyScript_Parse, BangMarksKeysTypedAhead) {
  KeyScript script = Parsed("Enter !Esc !\"ab\" Down");
  ASSERT_EQ(script.size(), 5u);
  const Typing expected[] = {Typing::WhenAsked, Typing::Ahead, Typing::Ahead, Typing::Ahead,
                             Typing::WhenAsked};
  for (size_t i = 0; i < script.size(); ++i) EXPECT_EQ(script[i].typing, expected[i]) << i;
}

TEST(KeyScript_Parse, DirectivesTakeTheirArgument) {
  KeyScript script = Parsed("@snap menu.pbm @wait 250 @snap \"with blank.txt\" @snap A.PNG");
  ASSERT_EQ(script.size(), 4u);
  EXPECT_EQ(script[0].kind, ScriptStep::Kind::Snap);
  EXPECT_EQ(script[0].snapPath, "menu.pbm");
  EXPECT_EQ(script[1].kind, ScriptStep::Kind::Wait);
  EXPECT_EQ(script[1].waitMillis, 250u);
  EXPECT_EQ(script[2].snapPath, "with blank.txt");
  EXPECT_EQ(script[3].snapPath, "A.PNG");
}

TEST(KeyScript_Parse, FaultsNameTheSourceAndLine) {
  const struct {
    const char* text;
    const char* message;
  } kCases[] = {
      {"Down\nDown\n  Sideways", "keys.txt:3: unknown key 'Sideways'"},
      {"F11", "keys.txt:1: unknown key 'F11'"},
      {"F0", "keys.txt:1: unknown key 'F0'"},
      {"F01", "keys.txt:1: unknown key 'F01'"},
      {"Kp10", "keys.txt:1: unknown key 'Kp10'"},
      {"Alt+!", "keys.txt:1: unknown key 'Alt+!'"},
      {"Ctrl+1", "keys.txt:1: unknown key 'Ctrl+1'"},
      {"Enter\n\"open", "keys.txt:2: text without its closing '\"'"},
      {"\"a\nb\"", "keys.txt:1: text without its closing '\"'"},
      {"\"\\n\"", "keys.txt:1: unknown escape '\\n'"},
      {"\"caf\xC3\xA9\"", "keys.txt:1: no key types the character '\\xC3'"},
      {"Enter !", "keys.txt:1: '!' must be followed by a key"},
      {"!@snap a.pbm", "keys.txt:1: '!' cannot stand before @snap"},
      {"@snap", "keys.txt:1: @snap needs a file name"},
      {"@snap\na.pbm", "keys.txt:1: @snap needs a file name"},
      {"@snap a.jpg", "keys.txt:1: @snap a.jpg: unknown picture format"},
      {"\n@wait soon", "keys.txt:2: @wait needs a number of milliseconds"},
      {"@wait 99999999", "keys.txt:1: @wait needs a number"},
      {"@pause 5", "keys.txt:1: unknown directive '@pause'"},
      {"@menu Print", "keys.txt:1: @menu: no main menu to walk here"},
  };
  for (const auto& entry : kCases) {
    EXPECT_EQ(FaultOf(entry.text).rfind(entry.message, 0), 0u)
        << entry.text << " gave: " << FaultOf(entry.text);
  }
}

TEST(KeyScript_Parse, AppendsToWhatIsThereAndKeepsItOnAFault) {
  KeyScript script = Parsed("Up");
  std::string error;
  EXPECT_TRUE(ParseKeyScript("Down", "more", script, error));
  EXPECT_FALSE(ParseKeyScript("Left Nowhere", "more", script, error));
  ASSERT_EQ(script.size(), 2u);
  EXPECT_EQ(script[1].key.scanCode, 0x50);
}

// A menu of six rows, so that one walk is as long either way round.
constexpr std::string_view kRows[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta Row"};

// The keys of a parsed script as letters: D for Down, U for Up, E for Enter.
std::string MenuWalkOf(const KeyScript& script) {
  std::string walk;
  for (const ScriptStep& step : script) {
    walk += step.key == Key{13, 0x1C} ? 'E' : step.key == Key{0, 0x50} ? 'D'
            : step.key == Key{0, 0x48} ? 'U' : '?';
  }
  return walk;
}

TEST(KeyScript_Menu, WalksTheShorterWayToTheNamedRowAndSelectsIt) {
  const struct {
    const char* text;
    size_t barBefore;
    const char* walk;
    size_t barAfter;
  } kCases[] = {
      {"@menu Alpha", 0, "E", 0},
      {"@menu Gamma", 0, "DDE", 2},
      {"@menu Delta", 0, "DDDE", 3},  // three either way: down
      {"@menu Epsilon", 0, "UUE", 4},
      {"@menu \"Zeta Row\"", 0, "UE", 5},
      {"@menu \"zeta row\"", 1, "UUE", 5},
      {"@menu Alpha", 5, "DE", 0},  // round the bottom
      {"@menu Gamma @menu Beta @menu Gamma", 0, "DDEUEDE", 2},
      {"@menu Beta\nEnter # a command's own key\n@menu Delta", 0, "DEEDDE", 3},
  };
  for (const auto& entry : kCases) {
    ScriptMenu menu{kRows, entry.barBefore};
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(entry.text, "test", script, error, &menu)) << error;
    EXPECT_EQ(MenuWalkOf(script), entry.walk) << entry.text;
    EXPECT_EQ(menu.bar, entry.barAfter) << entry.text;
    for (const ScriptStep& step : script) EXPECT_EQ(step.typing, Typing::WhenAsked);
  }
}

TEST(KeyScript_Menu, CountsTheLineOfEachKeyAndKeepsTheBarAcrossScripts) {
  ScriptMenu menu{kRows};
  KeyScript script;
  std::string error;
  ASSERT_TRUE(ParseKeyScript("Esc\n@menu Beta", "first", script, error, &menu)) << error;
  ASSERT_TRUE(ParseKeyScript("@menu Delta", "second", script, error, &menu)) << error;
  EXPECT_EQ(MenuWalkOf(script), "?DEDDE");
  EXPECT_EQ(script[1].line, 2);
  EXPECT_EQ(script[3].line, 1);
}

TEST(KeyScript_Menu, AFaultNamesTheRowsAndLeavesScriptAndBarAlone) {
  const struct {
    const char* text;
    const char* message;
  } kCases[] = {
      {"@menu Omega", "keys.txt:1: @menu \"Omega\": no such menu row (Alpha, Beta, Gamma, Delta, "
                      "Epsilon, Zeta Row)"},
      {"@menu Zeta", "keys.txt:1: @menu \"Zeta\": no such menu row"},
      {"@menu", "keys.txt:1: @menu needs the name of a menu row"},
      {"@menu\nAlpha", "keys.txt:1: @menu needs the name of a menu row"},
      {"@menu Gamma @menu !Beta", "keys.txt:1: @menu needs the name of a menu row"},
      {"@menu Gamma Left Nowhere", "keys.txt:1: unknown key 'Nowhere'"},
  };
  for (const auto& entry : kCases) {
    ScriptMenu menu{kRows, 1};
    KeyScript script(1);
    std::string error;
    EXPECT_FALSE(ParseKeyScript(entry.text, "keys.txt", script, error, &menu)) << entry.text;
    EXPECT_EQ(error.rfind(entry.message, 0), 0u) << entry.text << " gave: " << error;
    EXPECT_EQ(script.size(), 1u);
    EXPECT_EQ(menu.bar, 1u);
  }
}

TEST(KeyScript_Load, ReadsAFileAndNamesAnUnreadableOne) {
  testing::TempDrive folder;
  const std::string path = (folder / "keys.txt").string();
  std::ofstream(path) << "Enter\nBogus\n";
  KeyScript script;
  std::string error;
  EXPECT_FALSE(LoadKeyScript(path, script, error));
  EXPECT_EQ(error, path + ":2: unknown key 'Bogus'");

  const std::string missing = (folder / "missing.txt").string();
  EXPECT_FALSE(LoadKeyScript(missing, script, error));
  EXPECT_EQ(error, missing + ": cannot read the key script");
  EXPECT_FALSE(LoadKeyScript(folder.Path().string(), script, error));
  EXPECT_NE(error.find("cannot read the key script"), std::string::npos);

  std::ofstream(path, std::ios::trunc) << "";
  EXPECT_TRUE(LoadKeyScript(path, script, error));
  EXPECT_TRUE(script.empty());
}

}  // namespace
}  // namespace vellomir
