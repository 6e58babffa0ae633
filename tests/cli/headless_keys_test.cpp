/*
 * Runs small programs on a test platform with scripted keys, and checks when each key arrives,
 * what the screenshots hold and how the run ends. The typing tests use TestMachine, whose Run
 * reports the kind of end and the exit status. The screenshot tests use ShotRig, which joins a
 * HeadlessKeys to a Platform and turns a HostStop into its exit status. Programs such as EchoKeys
 * loop with no exit of their own: the script running out is what ends them.
 */
#include "cli/headless_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "support/fake_hosts.h"
#include "support/temp_drive.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::RunEnd;
using testing::TestMachine;

// Binary mode keeps line ends as they were written, which the row arithmetic in ShotRow relies on.
// A file that cannot be opened reads as an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text row of a .txt screenshot.
std::string ShotRow(const std::string& shot, int row) {
  // Each row is followed by one line end, hence the + 1: with 80 columns, row 2 would start at
  // character 162.
  return shot.substr(size_t(row) * (kTextColumns + 1), kTextColumns);
}

// The characters of the keys the program reads, in order, until the script runs out.
std::string ReadAll(TestMachine& machine) {
  // Filled through a reference, so the characters read before the stop outlive the program, which
  // never returns normally from its loop.
  std::string read;
  auto result = machine.Run([&](Platform& platform) {
    for (;;) read += char(platform.ReadKey().character);
  });
  EXPECT_EQ(result.end, RunEnd::Stopped);
  EXPECT_EQ(result.exitStatus, kExitDone);
  return read;
}

TEST(HeadlessKeys_Typing, TypesOnlyWhenTheProgramWaits) {
  TestMachine machine;
  machine.Type("\"ab\" Enter");
  machine.Run([](Platform& platform) {
    EXPECT_FALSE(platform.KeyReady());  // a poll never makes the script type
    platform.Delay(1000);
    // Time passing does not make the script type either; only a read or a wait does.
    EXPECT_FALSE(platform.KeyReady());
    // The whole key is compared here, the character together with 0x1E, the PC scan code of the A
    // key.
    EXPECT_EQ(platform.ReadKey(), (Key{'a', 0x1E}));
    EXPECT_FALSE(platform.KeyReady());
    EXPECT_TRUE(platform.WaitForKey(10));  // a wait with a time-out types as a read does
    EXPECT_TRUE(platform.KeyReady());
    // The wait above made b ready without taking it, so this read still gets it.
    EXPECT_EQ(platform.ReadKey().character, 'b');
    platform.FlushKeys();  // a key not yet typed is not discarded
    EXPECT_EQ(platform.ReadKey().character, 13);
  });
  EXPECT_FALSE(machine.KeysLeft());
}

TEST(HeadlessKeys_Typing, BangKeysFollowTheKeyBeforeThemAtOnce) {
  TestMachine machine;
  machine.Type(R"("a" !"b" !"c" "d")");
  machine.Run([](Platform& platform) {
    EXPECT_EQ(platform.ReadKey().character, 'a');
    EXPECT_TRUE(platform.KeyReady());  // b and c were typed ahead while 'a' was handled
    EXPECT_EQ(platform.ReadKey().character, 'b');
    EXPECT_TRUE(platform.KeyReady());
    platform.FlushKeys();  // the flush discards c
    EXPECT_FALSE(platform.KeyReady());
    // d has no bang, so it was not yet typed when the flush came and survives it.
    EXPECT_EQ(platform.ReadKey().character, 'd');
  });
}

TEST(HeadlessKeys_Typing, LeadingBangKeysAreThereFromTheStart) {
  TestMachine machine;
  machine.Type(R"(!Esc "x")");
  machine.Run([](Platform& platform) {
    EXPECT_TRUE(platform.KeyReady());
    EXPECT_EQ(platform.ReadKey().character, 27);
    EXPECT_FALSE(platform.KeyReady());
    EXPECT_EQ(platform.ReadKey().character, 'x');
  });
}

TEST(HeadlessKeys_Typing, AFlushAsTheFirstCallDiscardsLeadingBangKeys) {
  TestMachine machine;
  machine.Type(R"(!Esc "x")");
  machine.Run([](Platform& platform) {
    // Leading bang keys are already waiting before the program's first call of any kind, so this
    // flush finds Esc without a poll or read before it.
    platform.FlushKeys();
    EXPECT_EQ(platform.ReadKey().character, 'x');
  });
}

TEST(HeadlessKeys_Typing, ARunningOutScriptStopsTheProgramAtItsNextWait) {
  TestMachine machine;
  machine.Type(R"("q")");
  // Counts the steps passed: 1 after the read, 2 after the poll and the pause. The wait then stops
  // the program, so the third increment never happens.
  int waitsAnswered = 0;
  auto result = machine.Run([&](Platform& platform) {
    platform.ReadKey();
    ++waitsAnswered;
    platform.KeyReady();  // polls and pauses go on
    platform.Delay(5);
    ++waitsAnswered;
    platform.WaitForKey(100);
    ++waitsAnswered;  // not reached
  });
  EXPECT_EQ(result.end, RunEnd::Stopped);
  EXPECT_EQ(result.exitStatus, kExitDone);
  EXPECT_EQ(waitsAnswered, 2);
}

TEST(HeadlessKeys_Typing, KeysAddedLaterFollowInOrder) {
  TestMachine machine;
  machine.Type(R"("a")");
  EXPECT_EQ(ReadAll(machine), "a");
  // The machine can run again after a stop. The second reading starts at b, so a key consumed in
  // the first run is not typed twice.
  machine.Type(R"("b" "cd")").Type(R"(!"e")");
  EXPECT_EQ(ReadAll(machine), "bcde");
}

// A platform on the runner itself, to see its screenshots.
struct ShotRig {
  // The platform is built after the keys, so its video memory can be attached only in the
  // constructor's body, when every member exists.
  explicit ShotRig(const std::string& script, std::string finalShot = "")
      : keys(Steps(script), std::move(finalShot)) {
    keys.AttachScreen(platform.VideoMemory());
  }
  // Static because it runs in the initialiser list, before the rig has members to use. It returns
  // a value, so a bad script is reported with EXPECT; ASSERT would need a void function.
  static KeyScript Steps(const std::string& text) {
    KeyScript steps;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(text, "rig", steps, error)) << error;
    return steps;
  }
  int Run(const std::function<void(Platform&)>& program) {
    try {
      program(platform);
    } catch (const HostStop& stop) {
      return stop.exitStatus;
    }
    // The program returned by itself, without being stopped by the host.
    return -1;
  }

  HeadlessKeys keys;
  Display display;
  testing::VirtualClock clock;
  testing::CapturedPrinter printer;
  // Must stay the last member: it is initialised from the four above, and members are built in the
  // order they are declared.
  Platform platform{PlatformConfig{}, Hosts{keys, display, clock, printer}};
};

// Writes each key's character at the cursor after reading it.
void EchoKeys(Platform& platform) {
  // Each key leaves its mark on the screen before the next is read, so a screenshot shows exactly
  // which keys had been handled.
  platform.SetVideoMode(6);
  for (;;) platform.WriteCharacter(platform.ReadKey().character);
}

TEST(HeadlessKeys_Snap, ShootsWhenTheProgramNextWaitsBeforeTypingOn) {
  testing::TempDrive folder;
  const auto first = folder / "first.txt";
  const auto second = folder / "second.txt";
  ShotRig rig("\"ab\" @snap \"" + first.string() + "\" \"c\" @snap \"" + second.string() + "\"",
              (folder / "end.txt").string());
  EXPECT_EQ(rig.Run(EchoKeys), kExitDone);
  EXPECT_EQ(ShotRow(ReadText(first), 0).substr(0, 3), "ab ");  // b handled, c not yet typed
  EXPECT_EQ(ShotRow(ReadText(second), 0).substr(0, 4), "abc ");
  // No key is typed after the second snap, so the final screenshot shows the same screen.
  EXPECT_EQ(ReadText(folder / "end.txt"), ReadText(second));
}

TEST(HeadlessKeys_Snap, FinalScreenshotIsWrittenWhenTheScriptRunsOut) {
  testing::TempDrive folder;
  ShotRig rig("\"Hi\"", (folder / "end.txt").string());
  EXPECT_EQ(rig.Run(EchoKeys), kExitDone);
  const std::string shot = ReadText(folder / "end.txt");
  ASSERT_EQ(shot.size(), size_t(kTextRows * (kTextColumns + 1)));
  EXPECT_EQ(ShotRow(shot, 0), "Hi" + std::string(kTextColumns - 2, ' '));
  EXPECT_TRUE(rig.keys.Finish());  // already written: nothing more to do
}

TEST(HeadlessKeys_Snap, FinishWritesTheScreenshotWhenTheProgramEndsFirst) {
  testing::TempDrive folder;
  ShotRig rig("\"xyz\"", (folder / "end.txt").string());
  EXPECT_EQ(rig.Run([](Platform& platform) {
    platform.SetVideoMode(6);
    // The $ ends the string and is not shown, so the fourth character of the row is still a blank.
    platform.WriteString("bye$");
  }),
            -1);
  EXPECT_FALSE(std::filesystem::exists(folder / "end.txt"));
  EXPECT_TRUE(rig.keys.Finish());
  EXPECT_EQ(ShotRow(ReadText(folder / "end.txt"), 0).substr(0, 4), "bye ");
}

TEST(HeadlessKeys_Snap, AnUnwritableSnapStopsWithAFailure) {
  testing::TempDrive folder;
  const auto path = folder / "no-such-folder" / "shot.pbm";
  // The snap falls due when the program waits for its second key; the folder is missing, so the
  // run ends there with the failure status and b is not typed.
  ShotRig rig("\"a\" @snap \"" + path.string() + "\" \"b\"");
  EXPECT_EQ(rig.Run(EchoKeys), kExitFailed);
  EXPECT_NE(rig.keys.Error().find(path.string()), std::string::npos) << rig.keys.Error();
}

TEST(HeadlessKeys_Snap, AnUnwritableFinalScreenshotStopsWithAFailure) {
  testing::TempDrive folder;
  ShotRig rig("\"a\"", (folder / "missing" / "end.png").string());
  // The script does run out here, which alone would give kExitDone; the screenshot that cannot be
  // written turns the status into a failure.
  EXPECT_EQ(rig.Run(EchoKeys), kExitFailed);
  EXPECT_FALSE(rig.keys.Error().empty());
}

}  // namespace
}  // namespace vellomir
