// A whole machine for a test in one line: the platform with a fresh temporary drive C:, the
// built resources folder, keys from a key script typed the way the headless runner types them
// (see src/keys/key_script.h), a captured printer and a virtual clock.
//
//   TestMachine machine;
//   machine.Type(MenuKeys("Name Design") + " \"NAME\" Enter");  // support/menu_keys.h
//   machine.RunProgram();                       // until the keys run out
//   EXPECT_EQ(machine.TextRow(19).substr(18, 9), "Use arrow");
//   EXPECT_TRUE(machine.ScreenMatchesGolden("main_menu"));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fake_hosts.h"
#include "cli/headless_keys.h"
#include "platform/platform.h"
#include "temp_drive.h"

namespace vellomir {
struct App;
}

namespace vellomir::testing {

// A part of the screen in whole bytes: byte columns and lines.
struct ScreenRegion {
  int leftColumn = 0;
  int topLine = 0;
  int widthBytes = kScreenWidthBytes;
  int heightLines = kScreenHeightLines;
};

enum class RunEnd : uint8_t {
  Returned,  // the program came back by itself
  Stopped,   // HostStop: the key script ran out at a wait (status 0), or a snapshot failed
};

struct RunResult {
  RunEnd end = RunEnd::Returned;
  int exitStatus = 0;
};

class TestMachine {
 public:
  TestMachine();
  // `adjust` may change the platform's settings before it is built (drives, delay unit...).
  explicit TestMachine(const std::function<void(PlatformConfig&)>& adjust);
  ~TestMachine();
  TestMachine(const TestMachine&) = delete;
  TestMachine& operator=(const TestMachine&) = delete;

  Platform& platform() { return *platform_; }
  const TempDrive& drive() const { return drive_; }
  // The application object, made at the first call and kept for the machine's life.
  App& app();

  // Adds keys to the script; a fault in it fails the test with the parser's message.
  TestMachine& Type(std::string_view script);
  bool KeysLeft() { return keys_->Player().KeysLeft(); }

  // Runs `program` until it returns or the script runs out at a wait.
  RunResult Run(const std::function<void(Platform&)>& program);
  RunResult RunWithApp(const std::function<void(App&)>& command);
  RunResult RunProgram();  // the whole program, start-up first
  // Start-up and the main menu on app() (which a test can look into afterwards), with
  // `prepare` run on it in between; a failed start ends the run.
  RunResult RunMenu(const std::function<void(App&)>& prepare = {});

  // The screen.
  bool Dot(int x, int y) const;  // lit?
  std::vector<uint8_t> ScreenBytes(ScreenRegion region = {}) const;
  int TextCell(int row, int column) const;  // the character shown, or -1
  // The 80 cells of a text row ('?' where no character is shown).
  std::string TextRow(int row) const;
  std::string Text(int row, int column, int length) const;
  ::testing::AssertionResult ScreenMatchesGolden(std::string_view name,
                                                 ScreenRegion region = {}) const;

  // What else came out.
  const std::vector<uint8_t>& PrinterBytes() const { return printer_.bytes; }
  CapturedPrinter& printer() { return printer_; }
  uint64_t Bells() const { return platform_->BellsRung(); }
  uint64_t DelayUnits() const { return platform_->DelayUnitsElapsed(); }
  uint64_t Presents() const { return display_.presents; }

 private:
  TempDrive drive_;
  std::unique_ptr<HeadlessKeys> keys_;
  CountingDisplay display_;
  VirtualClock clock_;
  CapturedPrinter printer_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<App> app_;
};

}  // namespace vellomir::testing
