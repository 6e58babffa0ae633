// The rulers follow the ruler reading chosen on the options screen: centimetre pictures while
// it is CENTIMETERS (when they were found at start-up), the inch pictures otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "page/view.h"
#include "platform/platform.h"
#include "support/menu_keys.h"
#include "support/temp_drive.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::MenuKeys;
using testing::ScreenRegion;
using testing::TempDrive;
using testing::TestMachine;

const std::filesystem::path kBuilt = VELLOMIR_RESOURCE_BUILD_DIR;

std::vector<uint8_t> Built(const std::string& name) {
  std::ifstream in(kBuilt / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What the horizontal ruler shows at h = 0 when drawn from `picture`.
std::vector<uint8_t> ShownHorizontalRuler(const std::vector<uint8_t>& picture) {
  std::vector<uint8_t> shown;
  for (int r = 0; r < kHorizontalRulerLines; ++r) {
    auto row = picture.begin() + kPageWidthBytes * r;
    shown.insert(shown.end(), row, row + kViewWidthBytes);
  }
  return shown;
}

constexpr ScreenRegion kHorizontalRuler{kViewLeftColumn, kHorizontalRulerTopLine, kViewWidthBytes,
                                        kHorizontalRulerLines};

// From the menu: the options, down to the ruler reading, toggled `toggles` times, then ESC.
std::string ToggleRulerReading(int toggles) {
  std::string keys = MenuKeys("Options") + " Down Down";
  for (int i = 0; i < toggles; ++i) keys += " Right";
  return keys + " Esc";
}

TEST(RulerReading, CentimetresDrawTheCentimetrePicturesAndInchesTheInchOnes) {
  const auto inches = ShownHorizontalRuler(Built("rulers.dat"));
  const auto centimetres = ShownHorizontalRuler(Built("rulerscm.dat"));
  ASSERT_NE(inches, centimetres);
  const struct {
    int toggles;
    const std::vector<uint8_t>& shown;
  } cases[] = {{0, inches}, {1, centimetres}, {2, inches}};
  for (const auto& c : cases) {
    TestMachine machine;
    machine.Type(ToggleRulerReading(c.toggles));
    machine.RunProgram();
    EXPECT_EQ(machine.ScreenBytes(kHorizontalRuler), c.shown) << c.toggles << " toggles";
  }
}

TEST(RulerReading, WithoutCentimetrePicturesTheInchRulersStay) {
  TempDrive resources;
  for (const char* name :
       {"title.scr", "rulers.dat", "default.chr", "screen.scr", "printers.dat", "default.sym"}) {
    resources.WriteFile(name, Built(name));
  }
  TestMachine machine(
      [&](PlatformConfig& config) { config.resourceFolder = resources.Path().string(); });
  machine.Type(ToggleRulerReading(1));
  machine.RunProgram();
  EXPECT_EQ(machine.ScreenBytes(kHorizontalRuler), ShownHorizontalRuler(Built("rulers.dat")));
}

}  // namespace
}  // namespace vellomir
