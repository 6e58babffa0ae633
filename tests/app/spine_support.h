// Helpers of the start-up and menu tests: the built resource files, a resources folder of
// copies that a test may change, and the menu area of the screen picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/temp_drive.h"
#include "support/test_machine.h"

namespace vellomir::testing {

// The resource files as the build made them.
std::vector<uint8_t> BuiltResource(const std::string& name);

// A resources folder with copies of the built files; Use() points a machine's settings at it.
class ResourceCopy {
 public:
  static constexpr const char* kFiles[] = {"title.scr",  "rulers.dat",   "default.chr",
                                           "screen.scr", "printers.dat", "default.sym"};
  ResourceCopy();
  void Remove(const std::string& name) const;
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    folder_.WriteFile(name, bytes);
  }
  void Use(PlatformConfig& config) const { config.resourceFolder = folder_.Path().string(); }

 private:
  TempDrive folder_;
};

constexpr int kNoBar = 0;
constexpr int kMixedMenu = -1;

// The menu row under the highlight bar (an exclusive-or of 12 bytes by 8 lines at byte
// column 1): kNoBar when the menu area is the screen picture's, kMixedMenu when it is neither
// that nor the picture with one row inverted.
int BarRow(const TestMachine& machine);

}  // namespace vellomir::testing
