// The headless runner's keyboard: types a key script (see script_player.h) and ends the
// program when the program waits and the script has no key left, writing the final screenshot
// first when one was asked for. Snapshots are taken from the attached video memory.
#pragma once

#include <cstdint>
#include <string>

#include "keys/script_player.h"
#include "platform/host_interfaces.h"

namespace vellomir {

class HeadlessKeys : public KeySource, private ScriptPlayer::Directives {
 public:
  // `screenshotPath` empty: no final screenshot.
  HeadlessKeys(KeyScript script, std::string screenshotPath);

  void AttachScreen(const uint8_t* videoMemory) { videoMemory_ = videoMemory; }
  ScriptPlayer& Player() { return player_; }

  void AwaitKey(TypeAhead& typeAhead, int64_t timeoutMicros) override;
  void KeyTaken(TypeAhead& typeAhead) override { player_.KeyTaken(typeAhead); }
  void Pump(TypeAhead& typeAhead) override { player_.Start(typeAhead); }

  // The program ended by itself: writes the final screenshot if it is still due. False (with
  // Error() set) when it cannot be written.
  bool Finish();
  // Why the run stopped with a failure status.
  const std::string& Error() const { return error_; }

 private:
  void Snap(const std::string& path) override;
  void Wait(uint32_t) override {}  // pauses are for watching a window

  ScriptPlayer player_;
  std::string screenshotPath_;
  bool screenshotWritten_ = false;
  const uint8_t* videoMemory_ = nullptr;
  std::string error_;
};

}  // namespace vellomir
