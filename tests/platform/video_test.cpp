// The platform's screen, keyboard, delay and printer port, driven through Platform with the
// test hosts.
#include <gtest/gtest.h>

#include <string>

#include "platform/charset.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "support/fake_hosts.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

using testing::CapturedPrinter;
using testing::CountingDisplay;
using testing::ListedKeys;
using testing::TempDrive;
using testing::VirtualClock;

// Drives Platform through hosts that record instead of acting, and checks the results in its video
// memory, its cursor and those hosts. A Machine bundles one platform with its drive, keys,
// display, clock and printer; a test lists keys or sets a printer status first, calls the
// platform, then reads back what changed. Text on the screen is checked by recognising glyphs in
// the pixel bytes, so the character set has tests of its own that this reading rests on. Time is
// virtual, so pauses of seconds cost the tests nothing.
constexpr uint8_t kGraphicsMode = 6;
// Index into driveFolders, where A is 0, B is 1 and C is 2.
constexpr uint8_t kDriveC = 2;
constexpr Key kKeyA{'a', 0x1E};
constexpr Key kKeyB{'b', 0x30};
constexpr Key kKeyC{'c', 0x2E};
constexpr Key kEnter{13, kScanEnter};

PlatformConfig ConfigFor(const TempDrive& drive, int64_t delayUnitMicros) {
  PlatformConfig config;
  config.driveFolders[kDriveC] = drive.Path().string();
  config.delayUnitMicros = delayUnitMicros;
  return config;
}

// A fresh machine in one line: drive C in a temporary folder and hosts that only record.
struct Machine {
  explicit Machine(int64_t delayUnitMicros = 0)
      : platform(ConfigFor(drive, delayUnitMicros), Hosts{keys, display, clock, printer}) {}

  // Reads characters back from the pixels. A cell that matches no glyph becomes '?', so damaged
  // drawing shows up as a mismatch in the compared string.
  std::string Text(int row, int column, int count) const {
    std::string text;
    for (int c = column; c < column + count; ++c) {
      int code = ReadTextCell(platform.VideoMemory(), row, c);
      text += code < 0 ? '?' : char(code);
    }
    return text;
  }
  uint8_t& Byte(int line, int byteColumn) {
    return platform.VideoMemory()[ScreenLineOffset(line) + byteColumn];
  }

  TempDrive drive;
  ListedKeys keys;
  CountingDisplay display;
  VirtualClock clock;
  CapturedPrinter printer;
  // Must stay the last member: members are built in the order they are declared, and the
  // constructor hands the drive's path and the four hosts to the platform.
  Platform platform;
};

// --- Screen memory layout ---

TEST(ScreenLayout_LineOffset, FollowsTheInterleavedRule) {
  struct Case {
    int line;
    int offset;
  };
  const Case cases[] = {{0, 0},    {1, 8192},    {2, 80},     {3, 8272},
                        {16, 640}, {143, 13872}, {198, 7920}, {199, 16112}};
  for (const Case& c : cases) EXPECT_EQ(ScreenLineOffset(c.line), c.offset) << "line " << c.line;
}

TEST(ScreenLayout_LineOffset, NextLineStepsBetweenTheHalves) {
  for (int y = 0; y + 1 < kScreenHeightLines; ++y) {
    int o = ScreenLineOffset(y);
    int next = o < 8192 ? o + 8192 : o - 8192 + kScreenWidthBytes;
    EXPECT_EQ(ScreenLineOffset(y + 1), next) << "line " << y;
  }
  // The last line starts at 16112 and ends at 16192, which leaves 192 bytes of video memory after
  // it that belong to no line.
  EXPECT_EQ(ScreenLineOffset(kScreenHeightLines - 1) + kScreenWidthBytes, kVideoBytes - 192);
}

// --- Text output ---

TEST(Platform_SetVideoMode, ClearsAllMemoryAndHomesTheCursor) {
  Machine m;
  for (int i = 0; i < kVideoBytes; ++i) m.platform.VideoMemory()[i] = uint8_t(i);
  m.platform.SetCursor(10, 40);
  m.platform.SetVideoMode(kGraphicsMode);
  EXPECT_EQ(m.platform.VideoMode(), kGraphicsMode);
  EXPECT_EQ(m.platform.ReadCursor(), (CursorPosition{0, 0}));
  // Covers the whole memory, including the bytes no screen line uses. ASSERT ends the test at the
  // first wrong byte instead of reporting thousands.
  for (int i = 0; i < kVideoBytes; ++i) ASSERT_EQ(m.platform.VideoMemory()[i], 0) << i;
}

TEST(Platform_WriteString, DrawsUpToTheDollarAndAdvances) {
  Machine m;
  m.platform.SetVideoMode(kGraphicsMode);
  m.platform.SetCursor(12, 5);
  m.platform.WriteString("Missing file: title   .scr$ignored");
  EXPECT_EQ(m.Text(12, 5, 26), "Missing file: title   .scr");
  // The 26 characters before the dollar move the cursor from column 5 to 31; the dollar itself is
  // neither drawn nor counted.
  EXPECT_EQ(m.platform.ReadCursor(), (CursorPosition{12, 31}));
  EXPECT_EQ(m.Text(12, 31, 8), std::string(8, ' '));
}

TEST(Platform_WriteCharacter, ReplacesTheWholeCellWhiteOnBlack) {
  Machine m;
  m.platform.SetVideoMode(kGraphicsMode);
  // Lights the whole cell at row 2, column 3 beforehand, so a glyph merged into the old pixels
  // instead of replacing them would be noticed.
  for (int line = 16; line < 24; ++line) m.Byte(line, 3) = 0xFF;
  m.platform.SetCursor(2, 3);
  m.platform.WriteCharacter('x');
  const uint8_t* glyph = CharacterGlyph('x');
  for (int line = 0; line < kCellLines; ++line) EXPECT_EQ(m.Byte(16 + line, 3), glyph[line]);
}

TEST(Platform_WriteCharacter, BackspaceMovesLeftWithoutErasingAndStopsAtColumnZero) {
  Machine m;
  m.platform.SetVideoMode(kGraphicsMode);
  m.platform.SetCursor(3, 0);
  m.platform.WriteString("ab\b$");
  EXPECT_EQ(m.platform.ReadCursor(), (CursorPosition{3, 1}));
  EXPECT_EQ(m.Text(3, 0, 2), "ab");
  // Starts from column 1, so only the first backspace moves; the other two must not reach the row
  // above.
  m.platform.WriteString("\b\b\b$");
  EXPECT_EQ(m.platform.ReadCursor(), (CursorPosition{3, 0}));
  m.platform.WriteCharacter('Z');
  EXPECT_EQ(m.Text(3, 0, 2), "Zb");
}

TEST(Platform_WriteCharacter, ReturnAndLineFeedMoveSeparately) {
  Machine m;
  m.platform.SetVideoMode(kGraphicsMode);
  m.platform.SetCursor(4, 10);
  // A line feed alone keeps the column: "one" ends at column 13 and "two" starts there one row
  // down. Only the return before the second line feed brings "three" to column 0.
  m.platform.WriteString("one\ntwo\r\nthree$");
  EXPECT_EQ(m.Text(4, 10, 3), "one");
  EXPECT_EQ(m.Text(5, 13, 3), "two");
  EXPECT_EQ(m.Text(6, 0, 5), "three");
  EXPECT_EQ(m.platform.ReadCursor(), (CursorPosition{6, 5}));
}

TEST(Platform_WriteCharacter, WrapsAtColumn80) {
  Machine m;
  m.platform.SetVideoMode(kGraphicsMode);
  m.platform.SetCursor(7, 78);
  m.platform.WriteString("WXYZ$");
  EXPECT_EQ(m.Text(7, 78, 2), "WX");
  EXPECT_EQ(m.Text(8, 0, 2), "YZ");
  EXPECT_EQ(m.platform.ReadCursor(), (CursorPosition{8, 2}));
}

TEST(Platform_WriteCharacter, ScrollsTheWholeScreenBelowTheLastRow) {
  Machine m;
  m.platform.SetVideoMode(kGraphicsMode);
  m.platform.WriteString("top$");
  m.platform.SetCursor(1, 0);
  m.platform.WriteString("second$");
  m.platform.SetCursor(24, 0);
  // The line feed on row 24 scrolls everything up one row: "top" is lost, "second" reaches row 0
  // and "bottom" row 23.
  m.platform.WriteString("bottom\r\nnew$");
  EXPECT_EQ(m.Text(0, 0, 6), "second");
  EXPECT_EQ(m.Text(23, 0, 6), "bottom");
  EXPECT_EQ(m.Text(24, 0, 6), "new   ");
  EXPECT_EQ(m.platform.ReadCursor(), (CursorPosition{24, 3}));

  // Filling the last cell wraps at once, without waiting for another character, so the screen
  // scrolls and the '!' is found on row 23.
  m.platform.SetCursor(24, 79);
  m.platform.WriteCharacter('!');
  EXPECT_EQ(m.Text(23, 0, 3), "new");
  EXPECT_EQ(m.Text(23, 79, 1), "!");
  EXPECT_EQ(m.platform.ReadCursor(), (CursorPosition{24, 0}));
}

TEST(Platform_WriteCharacter, BellRingsAndTakesNoPlace) {
  Machine m;
  m.platform.SetVideoMode(kGraphicsMode);
  m.platform.SetCursor(5, 5);
  m.platform.WriteCharacter(7);
  // Adds two bells to the one above, while only 'a' and 'b' take cells, moving the cursor from
  // column 5 to 7.
  m.platform.WriteString("a\ab\a$");
  EXPECT_EQ(m.platform.BellsRung(), 3u);
  EXPECT_EQ(m.display.bells, 3u);
  EXPECT_EQ(m.Text(5, 5, 3), "ab ");
  EXPECT_EQ(m.platform.ReadCursor(), (CursorPosition{5, 7}));
}

// --- Window scrolling ---

enum class Direction { Up, Down };

// 7 and 13 are odd, so values repeat only 256 lines or columns apart, more than the screen has.
// Bytes within one column, or within one line, therefore all differ, and a shift along either
// shows.
uint8_t Pattern(int line, int byteColumn) {
  return uint8_t(line * 7 + byteColumn * 13 + 1);
}

// What a byte of the patterned screen holds after the window scroll, by the cell-row rule.
uint8_t Expected(const TextWindow& w, Direction direction, int count, int line, int column) {
  int row = line / kCellLines;
  bool inside =
      row >= w.topRow && row <= w.bottomRow && column >= w.leftColumn && column <= w.rightColumn;
  if (!inside) return Pattern(line, column);
  // Looks up the row a cell's content came from. In rows 2 to 17 scrolled up by 3, row 14 shows
  // old row 17, while row 15 would need row 18, outside the window, and is blank. A count of 0
  // blanks the whole window.
  int source = direction == Direction::Up ? row + count : row - count;
  if (count == 0 || source < w.topRow || source > w.bottomRow) return 0;
  return Pattern(source * kCellLines + line % kCellLines, column);
}

TEST(Platform_ScrollWindow, MovesWholeCellRowsInsideTheWindowOnly) {
  struct Case {
    TextWindow window;
    Direction direction;
    uint8_t count;
  };
  const TextWindow view{2, 17, 17, 78};
  const TextWindow prompts{19, 18, 21, 78};
  // Besides ordinary moves, this covers a count of 0, a count of 16 that equals the view's height
  // and so leaves nothing, and a window as large as the screen.
  const Case cases[] = {
      {view, Direction::Up, 1},      {view, Direction::Down, 1},
      {view, Direction::Up, 0},      {view, Direction::Down, 0},
      {view, Direction::Up, 3},      {view, Direction::Down, 5},
      {view, Direction::Up, 16},     {prompts, Direction::Up, 1},
      {prompts, Direction::Down, 2}, {{0, 0, 24, 79}, Direction::Up, 1},
  };
  for (const Case& c : cases) {
    Machine m;
    m.platform.SetVideoMode(kGraphicsMode);
    for (int line = 0; line < kScreenHeightLines; ++line)
      for (int column = 0; column < kScreenWidthBytes; ++column)
        m.Byte(line, column) = Pattern(line, column);
    if (c.direction == Direction::Up)
      m.platform.ScrollWindowUp(c.window, c.count);
    else
      m.platform.ScrollWindowDown(c.window, c.count);
    // Counts wrong bytes so that a bad scroll gives one failure per case rather than up to 16000.
    int wrong = 0;
    for (int line = 0; line < kScreenHeightLines; ++line)
      for (int column = 0; column < kScreenWidthBytes; ++column)
        wrong += m.Byte(line, column) != Expected(c.window, c.direction, c.count, line, column);
    EXPECT_EQ(wrong, 0) << "window rows " << int(c.window.topRow) << ".." << int(c.window.bottomRow)
                        << (c.direction == Direction::Up ? " up " : " down ") << int(c.count);
  }
}

TEST(Platform_ScrollWindow, KeepsTextReadable) {
  Machine m;
  m.platform.SetVideoMode(kGraphicsMode);
  m.platform.SetCursor(19, 18);
  m.platform.WriteString("first\r\n$");
  // The return in the string above goes to column 0 of the screen, not to the window's left edge,
  // so the cursor has to be placed again.
  m.platform.SetCursor(20, 18);
  m.platform.WriteString("second$");
  m.platform.ScrollWindowUp({19, 18, 21, 78}, 1);
  EXPECT_EQ(m.Text(19, 18, 6), "second");
  EXPECT_EQ(m.Text(20, 18, 6), "      ");
  m.platform.ScrollWindowDown({19, 18, 21, 78}, 2);
  EXPECT_EQ(m.Text(19, 18, 6), "      ");
  EXPECT_EQ(m.Text(21, 18, 6), "second");
}

// --- Character set ---

bool SameCell(const uint8_t* a, const uint8_t* b, uint8_t invert) {
  // With invert 0 the cells are compared as drawn; with 0xFF, a is compared with the negative of
  // b.
  for (int line = 0; line < kCellLines; ++line)
    if (a[line] != uint8_t(b[line] ^ invert)) return false;
  return true;
}

TEST(CharacterSet_Glyphs, EveryPrintableDiffersFromEveryOtherPlainAndInverted) {
  for (int a = 32; a <= 126; ++a) {
    // Starting after a covers each pair once, which is enough because both comparisons give the
    // same answer with a and b swapped. Two matching pictures would make a cell's character
    // ambiguous when read back.
    for (int b = a + 1; b <= 126; ++b) {
      EXPECT_FALSE(SameCell(CharacterGlyph(a), CharacterGlyph(b), 0x00))
          << "'" << char(a) << "' and '" << char(b) << "'";
      EXPECT_FALSE(SameCell(CharacterGlyph(a), CharacterGlyph(b), 0xFF))
          << "'" << char(a) << "' and inverted '" << char(b) << "'";
    }
  }
}

TEST(CharacterSet_Glyphs, PrintablesAreDrawnAndOthersBlank) {
  const uint8_t blank[kCellLines] = {};
  for (int code = 0; code < 256; ++code) {
    // Space is left out although it can be typed, because its glyph is blank like those of the
    // codes outside the range.
    bool printable = code > 32 && code <= 126;
    EXPECT_NE(SameCell(CharacterGlyph(code), blank, 0), printable) << code;
  }
}

TEST(CharacterSet_ReadTextCell, ReadsEveryPrintableBackPlainAndInverted) {
  Machine m;
  m.platform.SetVideoMode(kGraphicsMode);
  for (int code = 32; code <= 126; ++code) m.platform.WriteCharacter(uint8_t(code));
  for (int code = 32; code <= 126; ++code) {
    // The 95 characters were written from the top left corner and wrapped after 80, so '~', code
    // 126, stands at row 1, column 14.
    int row = (code - 32) / kTextColumns;
    int column = (code - 32) % kTextColumns;
    EXPECT_EQ(ReadTextCell(m.platform.VideoMemory(), row, column), code);
    for (int line = 0; line < kCellLines; ++line) m.Byte(row * kCellLines + line, column) ^= 0xFF;
    EXPECT_EQ(ReadTextCell(m.platform.VideoMemory(), row, column), code) << "inverted";
  }
}

TEST(CharacterSet_ReadTextCell, BlankAndLitReadAsSpaceOthersAsNoMatch) {
  Machine m;
  m.platform.SetVideoMode(kGraphicsMode);
  // A fully lit cell is an inverted space and reads as one. The single pixel set in the next cell
  // fits no glyph, which gives -1, as do positions off the screen.
  for (int line = 0; line < kCellLines; ++line) m.Byte(line, 1) = 0xFF;
  m.Byte(3, 2) = 0x10;
  EXPECT_EQ(ReadTextCell(m.platform.VideoMemory(), 0, 0), ' ');
  EXPECT_EQ(ReadTextCell(m.platform.VideoMemory(), 0, 1), ' ');
  EXPECT_EQ(ReadTextCell(m.platform.VideoMemory(), 0, 2), -1);
  EXPECT_EQ(ReadTextCell(m.platform.VideoMemory(), kTextRows, 0), -1);
  EXPECT_EQ(ReadTextCell(m.platform.VideoMemory(), 0, kTextColumns), -1);
  EXPECT_EQ(ReadTextCell(m.platform.VideoMemory(), -1, 0), -1);
}

// --- Keyboard ---

TEST(TypeAhead_Push, KeepsOrderAndDropsKeysWhenFull) {
  TypeAhead typeAhead;
  for (size_t i = 0; i < TypeAhead::kCapacity; ++i)
    EXPECT_TRUE(typeAhead.Push({uint8_t(i), uint8_t(i + 1)}));
  // The new key is the one refused; the loop below shows that the keys already waiting are neither
  // overwritten nor reordered.
  EXPECT_FALSE(typeAhead.Push(kKeyA));
  EXPECT_EQ(typeAhead.Size(), TypeAhead::kCapacity);
  for (size_t i = 0; i < TypeAhead::kCapacity; ++i)
    EXPECT_EQ(typeAhead.Pop(), (Key{uint8_t(i), uint8_t(i + 1)}));
  EXPECT_TRUE(typeAhead.Empty());
  // Taking from an empty queue yields a default Key rather than failing.
  EXPECT_EQ(typeAhead.Pop(), Key{});
  EXPECT_TRUE(typeAhead.Push(kKeyB));  // wraps around the ring
  EXPECT_EQ(typeAhead.Front(), kKeyB);
}

TEST(Platform_ReadKey, WaitsForTheNextKeyAndPresentsFirst) {
  Machine m;
  m.keys.Add(kKeyA);
  m.keys.Add(kEnter);
  EXPECT_EQ(m.platform.ReadKey(), kKeyA);
  EXPECT_EQ(m.display.presents, 1u);
  EXPECT_EQ(m.platform.ReadKey(), kEnter);
  EXPECT_TRUE(m.keys.Exhausted());
}

TEST(Platform_ReadKey, StopsTheProgramWhenTheKeysRunOut) {
  Machine m;
  m.keys.Add(kKeyA);
  m.platform.ReadKey();
  // Caught by hand instead of with EXPECT_THROW, so that the exit status carried by the exception
  // can be checked too.
  try {
    m.platform.ReadKey();
    FAIL() << "expected HostStop";
  } catch (const HostStop& stop) {
    EXPECT_EQ(stop.exitStatus, 0);
  }
}

TEST(Platform_KeyReady, NeverMakesTheScriptType) {
  Machine m;
  m.keys.Add(kKeyA);
  // Asking must not pull a key from the list, however often it is done: the key arrives only when
  // the platform waits for one.
  EXPECT_FALSE(m.platform.KeyReady());
  EXPECT_FALSE(m.platform.KeyReady());
  EXPECT_EQ(m.keys.Remaining(), 1u);
  EXPECT_EQ(m.platform.ReadKey(), kKeyA);
}

TEST(Platform_KeyReady, SeesKeysTypedAhead) {
  Machine m;
  m.keys.Add(kKeyA);
  // The flag marks a key typed ahead, which arrives together with the one before it. Reading 'a'
  // therefore leaves 'b' waiting, while 'c' comes only when the platform next waits.
  m.keys.Add(kKeyB, true);
  m.keys.Add(kKeyC);
  EXPECT_EQ(m.platform.ReadKey(), kKeyA);
  EXPECT_TRUE(m.platform.KeyReady());
  EXPECT_EQ(m.platform.ReadKey(), kKeyB);
  EXPECT_FALSE(m.platform.KeyReady());
  EXPECT_EQ(m.platform.ReadKey(), kKeyC);
}

TEST(Platform_FlushKeys, DiscardsTypedAheadKeysOnly) {
  Machine m;
  m.keys.Add(kKeyA);
  m.keys.Add(kKeyB, true);
  m.keys.Add(kKeyC, true);
  m.keys.Add(kEnter);
  m.platform.ReadKey();
  // Drops 'b' and 'c', which arrived with 'a'. Enter is still in the list, not yet typed, and so
  // survives.
  m.platform.FlushKeys();
  EXPECT_FALSE(m.platform.KeyReady());
  EXPECT_EQ(m.platform.ReadKey(), kEnter);
}

TEST(Platform_WaitForKey, TypesTheNextKeyAndLeavesItWaiting) {
  Machine m(45);
  m.keys.Add(kKeyA);
  EXPECT_TRUE(m.platform.WaitForKey(100));
  EXPECT_EQ(m.display.presents, 1u);
  EXPECT_TRUE(m.platform.WaitForKey(100));
  EXPECT_EQ(m.display.presents, 1u);  // the key was already waiting
  EXPECT_EQ(m.platform.ReadKey(), kKeyA);
  // A key came at once both times, so none of the 100 units allowed was spent. With the list
  // empty, the next wait ends the program instead of running out its time.
  EXPECT_EQ(m.platform.DelayUnitsElapsed(), 0u);
  EXPECT_THROW(m.platform.WaitForKey(100), HostStop);
}

// --- Delay ---

TEST(Platform_Delay, WithoutAUnitLengthOnlyCounts) {
  Machine m;
  m.platform.Delay(10);
  m.platform.Delay(65535);
  // The total is beyond 16 bits, so the counter must be wider than the longest single pause.
  EXPECT_EQ(m.platform.DelayUnitsElapsed(), 65545u);
  EXPECT_EQ(m.clock.now, 0);
  EXPECT_EQ(m.display.presents, 0u);
}

TEST(Platform_Delay, LongPauseSleepsItsLengthAndPresentsOncePerFrame) {
  constexpr int64_t kExpectedMicros = 65535 * 45;  // about 2.95 s
  constexpr int64_t kFrameMicros = 16667;
  Machine m(45);
  m.platform.Delay(65535);
  EXPECT_EQ(m.platform.DelayUnitsElapsed(), 65535u);
  EXPECT_LE(m.clock.now, kExpectedMicros);
  // The sleep may fall short by up to a millisecond but must not run over.
  EXPECT_GE(m.clock.now, kExpectedMicros - 1000);
  // The pause holds 176 whole frames, so 174 to 177 presents are accepted.
  EXPECT_GE(m.display.presents, uint64_t(kExpectedMicros / kFrameMicros) - 2);
  EXPECT_LE(m.display.presents, uint64_t(kExpectedMicros / kFrameMicros) + 1);
}

TEST(Platform_Delay, ManyShortPausesKeepTheirSum) {
  constexpr int64_t kExpectedMicros = 65535 * 45;
  Machine m(45);
  // Each pause is only 45 microseconds, less than the millisecond of slack allowed for the whole
  // sum. Short remainders must be carried forward; dropped each time, they would leave the clock
  // near 0.
  for (int i = 0; i < 65535; ++i) m.platform.Delay(1);
  EXPECT_EQ(m.platform.DelayUnitsElapsed(), 65535u);
  EXPECT_LE(m.clock.now, kExpectedMicros);
  EXPECT_GE(m.clock.now, kExpectedMicros - 1000);
}

TEST(Platform_Delay, TimeSpentElsewhereDoesNotPayForLaterPauses) {
  Machine m(45);
  m.platform.Delay(1000);
  m.clock.now += 5'000'000;  // the program worked (or waited for a key) for five seconds
  int64_t before = m.clock.now;
  m.platform.Delay(1000);
  // 1000 units are 45000 microseconds. If pauses were timed against a schedule begun by the first
  // one, the five seconds would already have covered this one and it would not sleep.
  EXPECT_GE(m.clock.now - before, 45'000 - 1000);
}

// --- Printer port ---

TEST(Platform_Printer, ForwardsBytesAndStatus) {
  Machine m;
  m.printer.status = 0x90;
  EXPECT_EQ(m.platform.PrinterInitialise(), 0x90);
  m.platform.PrinterSend(0x1B);
  m.printer.status = 0x30;  // paper out
  EXPECT_EQ(m.platform.PrinterSend('@'), 0x30);
  EXPECT_EQ(m.printer.bytes, (std::vector<uint8_t>{0x1B, '@'}));
}

// A block goes byte by byte through a printer that takes one at a time, every status looked
// at: it stops at the refused byte, which is not printed, and says how many went.
TEST(Platform_Printer, ABlockStopsAtTheFirstRefusedByte) {
  Machine m;
  // The index counts from 0: bytes 1 and 2 are taken and the third is refused. Only one fault is
  // set, so sending it again succeeds.
  m.printer.faultAtByte = 2;
  m.printer.faultsLeft = 1;
  m.printer.faultStatus = 0x30;  // paper out
  const uint8_t block[] = {1, 2, 3, 4, 5};
  const PrinterTaken first = m.platform.PrinterSendBlock(block, 5);
  EXPECT_EQ(first.count, 2u);
  EXPECT_EQ(first.status, 0x30);
  // Resumes at the refused byte, the start plus the count taken. The final comparison shows that
  // no byte was lost or printed twice.
  const PrinterTaken rest = m.platform.PrinterSendBlock(block + 2, 3);
  EXPECT_EQ(rest.count, 3u);
  EXPECT_EQ(rest.status, 0x90);
  EXPECT_EQ(m.printer.bytes, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

// A printer that says it took more than it was given is believed only for what it got.
class OverclaimingPrinter : public PrinterSink {
 public:
  uint8_t Initialise() override { return 0x90; }
  uint8_t Send(uint8_t) override { return 0x90; }
  // Claims 10 bytes for a block of 3; the platform has to cut that back to 3, or a caller
  // advancing by the count would run past its block.
  PrinterTaken SendBlock(const uint8_t*, size_t count) override { return {count + 7, 0x90}; }
};

TEST(Platform_Printer, ABlockIsNeverTakenBeyondItsEnd) {
  // Machine always has a CapturedPrinter, so the hosts are set up singly here, again before the
  // platform that uses them.
  TempDrive drive;
  ListedKeys keys;
  CountingDisplay display;
  VirtualClock clock;
  OverclaimingPrinter printer;
  Platform platform(ConfigFor(drive, 0), Hosts{keys, display, clock, printer});
  const uint8_t block[] = {1, 2, 3};
  EXPECT_EQ(platform.PrinterSendBlock(block, 3).count, 3u);
}

}  // namespace
}  // namespace vellomir
