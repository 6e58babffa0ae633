// A whole machine for one fuzz input: the platform over a drive C: that starts empty, the
// built resources, keys from a key script, a captured printer and a virtual clock. The drive
// folder is made once per process and emptied for every machine, so that one input never
// sees another's files.
//
//   FuzzMachine machine;
//   machine.PutFile("default.sym", data, size);
//   machine.Type("@menu \"Place Symbol\" Right Enter");
//   machine.RunProgram();  // start-up and the main menu, until the keys run out
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cli/headless_keys.h"
#include "keys/key_script.h"
#include "platform/platform.h"
#include "support/fake_hosts.h"

namespace vellomir {
struct App;
}

namespace vellomir::fuzz {

// The folder of drive C:, emptied.
const std::filesystem::path& EmptyDrive();

class FuzzMachine {
 public:
  FuzzMachine();
  ~FuzzMachine();
  FuzzMachine(const FuzzMachine&) = delete;
  FuzzMachine& operator=(const FuzzMachine&) = delete;

  Platform& platform() { return *platform_; }
  App& app();
  const std::filesystem::path& Drive() const { return drive_; }
  const std::vector<uint8_t>& PrinterBytes() const { return printer_.bytes; }

  void PutFile(const std::string& name, const uint8_t* data, size_t size);
  // A fault in the script is the harness's own: it aborts. `@menu "ROW"` walks the main menu
  // from where the machine's earlier scripts left its bar.
  void Type(std::string_view script);

  // Runs until the program returns or the keys run out at a wait.
  void Run(const std::function<void(App&)>& command);
  void RunProgram();
  // Start-up, then `command` when the start succeeded.
  void RunStarted(const std::function<void(App&)>& command);

  // With VELLOMIR_FUZZ_SHOW set, the text rows of the screen on the standard error: where a
  // harness's keys have led.
  void ShowScreen() const;

 private:
  const std::filesystem::path& drive_;
  std::unique_ptr<HeadlessKeys> keys_;
  ScriptMenu menu_;
  testing::CountingDisplay display_;
  testing::VirtualClock clock_;
  testing::CapturedPrinter printer_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<App> app_;
};

// The input's bytes as a string.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vellomir::fuzz
