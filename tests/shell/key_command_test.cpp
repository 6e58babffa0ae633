// The key command table and the key action tables built on it.
#include <gtest/gtest.h>

#include "platform/scan_codes.h"
#include "shell/key_actions.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

// F1 to F10 run in step, from 0x3B giving 9 to 0x44 giving 18. The zero rows include neighbours
// such as Ins, and shifted or Alt keys.
TEST(KeyCommand_Translate, NamedScanCodesGiveTheirNumbersAndAllOthersZero) {
  struct Case {
    uint8_t scanCode;
    int command;
  };
  const Case cases[] = {
      {0x4B, 1},  {0x4D, 2},  {0x48, 3},  {0x50, 4},  {0x47, 5},  {0x49, 6},  {0x51, 7},
      {0x4F, 8},  {0x3B, 9},  {0x3C, 10}, {0x3D, 11}, {0x3E, 12}, {0x3F, 13}, {0x40, 14},
      {0x41, 15}, {0x42, 16}, {0x43, 17}, {0x44, 18}, {0x52, 0},  // Ins
      {0x53, 0},                                                  // Del
      {0x2D, 0},                                                  // Alt+X
      {0x1E, 0},                                                  // Alt+A
      {0x68, 0},                                                  // Alt+F1
      {0x54, 0},                                                  // Shift+F1
      {0x85, 0},                                                  // F11
      {0x00, 0},  {0xFF, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(KeyCommandOf(c.scanCode)), c.command)
        << "scan code " << static_cast<int>(c.scanCode);
  }
  int named = 0;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop. The
  // sweep catches a scan code named by mistake that the cases above leave out.
  for (int scan = 0; scan < 256; ++scan) {
    if (KeyCommandOf(static_cast<uint8_t>(scan)) != KeyCommand::None) ++named;
  }
  EXPECT_EQ(named, 18);
}

struct Counter {
  int ups = 0;
  int flips = 0;
};
void CountUp(Counter& counter) {
  ++counter.ups;
}
void CountFlip(Counter& counter) {
  ++counter.flips;
}

constexpr auto kCounterKeys =
    KeyActionsOf<Counter>({{KeyCommand::Up, CountUp}, {KeyCommand::F1, CountFlip}});

// DispatchKey returns whether the key was extended, not whether an action ran: Down returns true
// with both counters at 0. The keypad's 8 shares scan code 0x48 with Up, and only its nonzero
// character keeps CountUp from running.
TEST(KeyActions_Dispatch, ExtendedKeysRunTheirActionOrNothing) {
  struct Case {
    Key key;
    bool extended;
    int ups;
    int flips;
  };
  const Case cases[] = {
      {{0, 0x48}, true, 1, 0},     // Up
      {{0, 0x3B}, true, 0, 1},     // F1
      {{0, 0x50}, true, 0, 0},     // Down: no meaning here
      {{0, 0x52}, true, 0, 0},     // Ins: KeyCommand 0
      {{'8', 0x48}, false, 0, 0},  // the keypad's 8 with NumLock: an ordinary key
      {{13, 0x1C}, false, 0, 0},   // RETURN
      {{'a', 0x1E}, false, 0, 0},
  };
  for (const Case& c : cases) {
    Counter counter;
    EXPECT_EQ(DispatchKey(kCounterKeys, c.key, counter), c.extended)
        << int{c.key.character} << "/" << int{c.key.scanCode};
    EXPECT_EQ(counter.ups, c.ups);
    EXPECT_EQ(counter.flips, c.flips);
  }
}

// Keys without a command, such as Ins, translate to 0, so an action kept in slot 0 would run for
// all of them. The table therefore drops an entry given for None.
TEST(KeyActions_Table, CommandZeroNeverHasAnAction) {
  constexpr auto kKeys = KeyActionsOf<Counter>({{KeyCommand::None, CountUp}});
  static_assert(kKeys[0] == nullptr);
  static_assert(kCounterKeys[static_cast<int>(KeyCommand::Up)] == &CountUp);
  static_assert(kCounterKeys[static_cast<int>(KeyCommand::Down)] == nullptr);
  Counter counter;
  // Character 0 makes this key extended, so the call returns true although no action runs.
  EXPECT_TRUE(DispatchKey(kKeys, Key{0, kScanEscape}, counter));
  EXPECT_EQ(counter.ups, 0);
}

}  // namespace
}  // namespace vellomir
