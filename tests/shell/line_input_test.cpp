// One-line text entry, driven by listed keys as a user would type them.
#include "shell/line_input.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scan_codes.h"
#include "services_machine.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

using testing::ListedKeys;
using testing::ServicesMachine;

constexpr Key kLeft{0, kScanLeft};
constexpr Key kRight{0, kScanRight};
constexpr Key kReturn{13, kScanEnter};
constexpr Key kEscape{27, kScanEscape};
constexpr Key kBackspace{8, kScanBackspace};
constexpr Key kKeypad4{'4', kScanLeft};
constexpr Key kKeypad6{'6', kScanRight};
constexpr Key kDelete{0, kScanDel};

Key Typed(char character) {
  return Key{static_cast<uint8_t>(character), 0x1E};
}

constexpr int kRow = 20;
constexpr int kColumn = 30;

// The entry field at (20, 30) showing its prefilled text, the cursor at its start.
void ShowField(ServicesMachine& machine, EntryBuffer& entry, const std::string& prefill,
               int maximum) {
  entry.maximum = static_cast<uint8_t>(maximum);
  std::copy(prefill.begin(), prefill.end(), entry.text.begin());
  WriteTextAt(machine.platform, kRow, kColumn, prefill);
  machine.platform.SetCursor(kRow, kColumn);
}

TEST(LineInput_Keys, EditTheBufferAndTheScreenAlike) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int count;
    std::string text;    // the buffer's first eight characters
    std::string screen;  // the eight cells of the field
    uint64_t bells;
  };
  const Case cases[] = {
      {"right keeps prefilled", {kRight, kRight, kRight, kReturn}, 3, "ABC     ", "ABC     ", 0},
      {"escape", {kRight, kEscape}, 0, "ABCDEFGH", "ABCDEFGH", 0},
      {"escape after typing", {Typed('x'), kEscape}, 0, "xBCDEFGH", "xBCDEFGH", 0},
      {"return at the start", {kReturn}, 0, "ABCDEFGH", "ABCDEFGH", 0},
      {"typing replaces", {Typed('x'), Typed('y'), kReturn}, 2, "xy      ", "xy      ", 0},
      {"typing when full rings",
       {kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, Typed('Z'), kReturn},
       8,
       "ABCDEFGH",
       "ABCDEFGH",
       1},
      {"right when full rings",
       {kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kRight, kReturn},
       8,
       "ABCDEFGH",
       "ABCDEFGH",
       1},
      {"typed full",
       {Typed('s'), Typed('t'), Typed('u'), Typed('v'), Typed('w'), Typed('x'), Typed('y'),
        Typed('z'), Typed('!'), kReturn},
       8,
       "stuvwxyz",
       "stuvwxyz",
       1},
      {"backspace at the start", {kBackspace, kReturn}, 0, "ABCDEFGH", "ABCDEFGH", 0},
      {"backspace erases",
       {Typed('x'), Typed('y'), Typed('z'), kBackspace, kReturn},
       2,
       "xy      ",
       "xy      ",
       0},
      {"backspace over prefilled",
       {kRight, kRight, kBackspace, kEscape},
       0,
       "A CDEFGH",
       "A CDEFGH",
       0},
      {"left keeps", {kRight, kRight, kLeft, kReturn}, 1, "A       ", "A       ", 0},
      {"left then type",
       {kRight, kRight, kLeft, Typed('q'), kReturn},
       2,
       "Aq      ",
       "Aq      ",
       0},
      {"left at the start", {kLeft, Typed('q'), kReturn}, 1, "q       ", "q       ", 0},
      {"keypad 4 is left", {kRight, kRight, kKeypad4, kReturn}, 1, "A       ", "A       ", 0},
      {"keypad 6 is right", {kKeypad6, kKeypad6, kReturn}, 2, "AB      ", "AB      ", 0},
      {"other extended keys type character 0",
       {kDelete, kReturn},
       1,
       std::string(1, '\0') + "       ",
       "        ",
       0},
  };
  for (const Case& c : cases) {
    ServicesMachine machine;
    EntryBuffer entry;
    ShowField(machine, entry, "ABCDEFGH", 8);
    for (const Key& key : c.keys) machine.keys.Add(key);
    LineInput(machine.platform, entry);
    EXPECT_EQ(entry.count, c.count) << c.name;
    EXPECT_EQ(std::string(entry.text.data(), 8), c.text) << c.name;
    EXPECT_EQ(machine.Text(kRow, kColumn, 8), c.screen) << c.name;
    EXPECT_EQ(machine.platform.BellsRung(), c.bells) << c.name;
    EXPECT_TRUE(machine.keys.Exhausted()) << c.name;
    for (int i = 0; i <= 8; ++i) {
      const char shown = i < 8 ? c.screen[i] : ' ';
      EXPECT_TRUE(machine.ShowsPlainly(kRow, kColumn + i, static_cast<uint8_t>(shown)))
          << c.name << ": cell " << i << " left inverted";
    }
  }
}

// Every control character but Backspace, RETURN and ESC rings the bell and changes nothing,
// in the buffer or anywhere on the screen, as a key past the maximum does.
TEST(LineInput_Keys, ControlCharactersAreRefusedWithTheBell) {
  const auto typeAround = [](Key middle, bool withMiddle) {
    ServicesMachine machine;
    EntryBuffer entry;
    ShowField(machine, entry, "ABCDEFGH", 8);
    machine.keys.Add(Typed('x'));
    if (withMiddle) machine.keys.Add(middle);
    machine.keys.Add(Typed('y'));
    machine.keys.Add(kReturn);
    LineInput(machine.platform, entry);
    EXPECT_EQ(entry.count, 2);
    EXPECT_EQ(std::string(entry.text.data(), 8), "xy      ");
    return std::pair{machine.Snapshot(), machine.platform.BellsRung()};
  };
  const auto plain = typeAround(Key{}, false);
  for (int character = 1; character <= 127; ++character) {
    if ((character > 31 && character < 127) || character == kCharBackspace ||
        character == kCharReturn || character == kCharEscape) {
      continue;
    }
    SCOPED_TRACE(character);
    const auto refused = typeAround(Key{static_cast<uint8_t>(character), 0x24}, true);
    EXPECT_TRUE(refused.first == plain.first) << "the screen differs";
    EXPECT_EQ(refused.second, plain.second + 1);
  }
}

TEST(LineInput_Keys, TextPastTheMaximumIsNeverTouched) {
  ServicesMachine machine;
  EntryBuffer entry;
  ShowField(machine, entry, "ABCDEFGH", 3);
  for (const Key& key : {Typed('x'), kReturn}) machine.keys.Add(key);
  LineInput(machine.platform, entry);
  EXPECT_EQ(entry.count, 1);
  EXPECT_EQ(std::string(entry.text.data(), 8), "x  DEFGH");
  EXPECT_EQ(machine.Text(kRow, kColumn, 8), "x  DEFGH");
}

TEST(LineInput_TypeAhead, KeysTypedBeforeTheEntryAreDiscarded) {
  ServicesMachine machine;
  EntryBuffer entry;
  ShowField(machine, entry, "ABCDEFGH", 8);
  machine.keys.Add(Typed('q'));
  machine.keys.Add(Typed('z'), /*typedAhead=*/true);
  machine.keys.Add(kRight);
  machine.keys.Add(kReturn);
  ASSERT_EQ(machine.platform.ReadKey(), Typed('q'));  // 'z' is now waiting
  LineInput(machine.platform, entry);
  EXPECT_EQ(entry.count, 1);
  EXPECT_EQ(std::string(entry.text.data(), 8), "A       ");
}

TEST(LineInput_TypeAhead, KeysTypedDuringTheEntryAreKept) {
  ServicesMachine machine;
  EntryBuffer entry;
  ShowField(machine, entry, "ABCDEFGH", 8);
  machine.keys.Add(Typed('x'));
  machine.keys.Add(Typed('y'), /*typedAhead=*/true);
  machine.keys.Add(kReturn, /*typedAhead=*/true);
  LineInput(machine.platform, entry);
  EXPECT_EQ(entry.count, 2);
  EXPECT_EQ(std::string(entry.text.data(), 8), "xy      ");
  EXPECT_TRUE(machine.keys.Exhausted());
}

// Records, each time the program waits, how long it means to wait and whether the (blank)
// cell at the cursor shows inverted then.
class WatchingKeys : public ListedKeys {
 public:
  void AwaitKey(TypeAhead& typeAhead, int64_t timeoutMicros) override {
    const CursorPosition cursor = machine->platform.ReadCursor();
    timeouts.push_back(timeoutMicros);
    inverted.push_back(machine->CellAllLit(cursor.row, cursor.column));
    ListedKeys::AwaitKey(typeAhead, timeoutMicros);
  }
  ServicesMachine* machine = nullptr;
  std::vector<int64_t> timeouts;
  std::vector<bool> inverted;
};

TEST(LineInput_Cursor, BlinksTheCellAtTheCursorWhileWaiting) {
  WatchingKeys keys;
  ServicesMachine machine(keys, /*delayUnitMicros=*/2);
  keys.machine = &machine;
  EntryBuffer entry;
  ShowField(machine, entry, "        ", 8);
  keys.Add(Typed('a'));
  keys.Add(kReturn);
  LineInput(machine.platform, entry);
  EXPECT_EQ(entry.count, 1);
  ASSERT_EQ(keys.timeouts.size(), 2u);
  EXPECT_EQ(keys.timeouts, (std::vector<int64_t>{2560 * 2, 2560 * 2}));
  EXPECT_EQ(keys.inverted, (std::vector<bool>{true, true}));
  EXPECT_TRUE(machine.ShowsPlainly(kRow, kColumn, 'a'));
  EXPECT_TRUE(machine.ShowsPlainly(kRow, kColumn + 1, ' '));
}

// A user who lets the first wait time out, then presses a key during the status poll
// numbered pressOnPoll (counted from that time-out) or, failing that, when next waited for.
// Counts the polls between the first wait and the next and those that find the cell at the
// cursor inverted.
class SlowUser : public KeySource {
 public:
  void AwaitKey(TypeAhead& typeAhead, int64_t) override {
    ++waits;
    invertedAtWait.push_back(machine->CellAllLit(kRow, kColumn));
    if (waits == 1) return;  // timed out
    Press(typeAhead);
  }
  void Pump(TypeAhead& typeAhead) override {
    if (waits != 1) return;
    ++polls;
    if (machine->CellAllLit(kRow, kColumn)) ++invertedPolls;
    if (polls == pressOnPoll) Press(typeAhead);
  }
  void Press(TypeAhead& typeAhead) {
    if (pressed) throw HostStop{};
    pressed = true;
    typeAhead.Push(kReturn);
  }
  ServicesMachine* machine = nullptr;
  int pressOnPoll = 0;
  int waits = 0;
  int polls = 0;
  int invertedPolls = 0;
  bool pressed = false;
  std::vector<bool> invertedAtWait;
};

TEST(LineInput_Cursor, PollsTheStatusWithTheCellNormalBeforeBlinkingAgain) {
  SlowUser user;
  ServicesMachine machine(user, /*delayUnitMicros=*/2);
  user.machine = &machine;
  EntryBuffer entry;
  ShowField(machine, entry, "        ", 8);
  LineInput(machine.platform, entry);
  EXPECT_EQ(user.invertedAtWait, (std::vector<bool>{true, true}));
  // The 224 polls of the normal phase, and no more than a check or two around them: the
  // next wait may look at the status once more after the cell is inverted again.
  const int normalPolls = user.polls - user.invertedPolls;
  EXPECT_GE(normalPolls, 224);
  EXPECT_LE(normalPolls, 224 + 2);
  EXPECT_LE(user.invertedPolls, 1);
  EXPECT_TRUE(machine.ShowsPlainly(kRow, kColumn, ' '));
}

TEST(LineInput_Cursor, AKeyPressedDuringThePollsIsReadAtOnce) {
  SlowUser user;
  user.pressOnPoll = 10;
  ServicesMachine machine(user, /*delayUnitMicros=*/2);
  user.machine = &machine;
  EntryBuffer entry;
  ShowField(machine, entry, "        ", 8);
  LineInput(machine.platform, entry);
  EXPECT_EQ(user.waits, 1);
  EXPECT_EQ(user.invertedPolls, 0);
  EXPECT_LE(user.polls, 10 + 2);
  EXPECT_TRUE(machine.ShowsPlainly(kRow, kColumn, ' '));
}

}  // namespace
}  // namespace vellomir
