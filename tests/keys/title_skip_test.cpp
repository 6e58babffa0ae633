// The window's title skip, driven the way the window drives it by a host whose time is its
// own: the whole program starts on 45 us delay units, and a live key is pressed during the
// title drawing.
#include "keys/title_skip.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/program.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "support/fake_hosts.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

using testing::CapturedPrinter;
using testing::CountingDisplay;
using testing::TempDrive;

constexpr int64_t kWindowDelayUnitMicros = 45;
constexpr int64_t kPressAtMicros = 1000000;  // a second into the title drawing
// The start-up's pauses in all: the title's 1,517 steps of 240 units and the credits' 65,535.
constexpr int64_t kStartUpMicros = (1517 * 240 + 65535) * kWindowDelayUnitMicros;
// The pause in which the key came, and the platform's slices of it, may still pass.
constexpr int64_t kSlackMicros = 20000;

constexpr Key kEsc{27, kScanEscape};
constexpr Key kSpace{' ', kScanSpace};
constexpr Key kDown{0, kScanDown};

// A window without a window: its clock sleeps in no real time, a live key is pressed once the
// host's time passes kPressAtMicros, and the program's first wait for a key ends the run.
class SkippingHost : public KeySource, public Clock {
 public:
  explicit SkippingHost(std::optional<Key> press) : press_(press) {}

  void Pump(TypeAhead& typeAhead) override {
    if (!press_ || hostMicros < kPressAtMicros) return;
    if (!skip_.TakesKey(*press_)) typeAhead.Push(*press_);
    press_.reset();
  }
  void AwaitKey(TypeAhead&, int64_t) override {
    skip_.StartUpEnded();
    throw HostStop{0};
  }
  void KeyTaken(TypeAhead&) override { ++keysRead; }
  int64_t NowMicros() override { return skip_.Now(hostMicros); }
  void SleepMicros(int64_t micros) override { hostMicros += skip_.RealPartOf(micros); }

  int64_t hostMicros = 0;
  int keysRead = 0;  // by the program, before its first wait

 private:
  std::optional<Key> press_;
  TitleSkip skip_;
};

struct StartUp {
  int64_t hostMicros;
  int keysRead;
  uint64_t delayUnits;
};

StartUp StartWith(std::optional<Key> press) {
  TempDrive drive;
  SkippingHost host(press);
  CountingDisplay display;
  CapturedPrinter printer;
  PlatformConfig config;
  config.driveFolders[2] = drive.Path().string();
  config.resourceFolder = VELLOMIR_RESOURCE_BUILD_DIR;
  config.delayUnitMicros = kWindowDelayUnitMicros;
  Platform platform(config, Hosts{host, display, host, printer});
  EXPECT_THROW(RunProgram(platform), HostStop);
  return StartUp{host.hostMicros, host.keysRead, platform.DelayUnitsElapsed()};
}

TEST(TitleSkip, EscOrSpaceDuringTheTitleCompletesTheStartUpAtOnceAndIsUsedUp) {
  const StartUp full = StartWith(std::nullopt);
  EXPECT_GE(full.hostMicros, kStartUpMicros - kSlackMicros);
  for (Key key : {kEsc, kSpace}) {
    SCOPED_TRACE(int{key.character});
    const StartUp skipped = StartWith(key);
    EXPECT_GE(skipped.hostMicros, kPressAtMicros);
    EXPECT_LE(skipped.hostMicros, kPressAtMicros + kSlackMicros);
    EXPECT_EQ(skipped.keysRead, 0);
    // The program made every pause; they only passed without waiting.
    EXPECT_EQ(skipped.delayUnits, full.delayUnits);
  }
}

// The menu reads the key typed ahead (Down moves its bar) before it first waits.
TEST(TitleSkip, OtherKeysWaitForTheMenuAndSkipNothing) {
  const StartUp full = StartWith(std::nullopt);
  EXPECT_EQ(full.keysRead, 0);
  const StartUp pressed = StartWith(kDown);
  EXPECT_EQ(pressed.hostMicros, full.hostMicros);
  EXPECT_EQ(pressed.keysRead, 1);
}

TEST(TitleSkip, EndsWithTheFirstWaitForAKey) {
  TitleSkip skip;
  skip.StartUpEnded();
  EXPECT_FALSE(skip.TakesKey(kEsc));
  EXPECT_EQ(skip.RealPartOf(500), 500);
  EXPECT_EQ(skip.Now(7), 7);
}

}  // namespace
}  // namespace vellomir
