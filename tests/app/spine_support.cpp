/*
 * Reads resource files from the build's folder, copies them into a temporary folder for tests, and
 * finds the menu's highlight bar by comparing the screen with the picture file. Both the copying
 * and the comparison get their bytes from the same reader, so a missing file shows up there as a
 * failed expectation.
 */
#include "spine_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/screen_layout.h"

namespace vellomir::testing {

std::vector<uint8_t> BuiltResource(const std::string& name) {
  std::ifstream file(std::filesystem::path(VELLOMIR_RESOURCE_BUILD_DIR) / name, std::ios::binary);
  EXPECT_TRUE(file) << "built resource missing: " << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

ResourceCopy::ResourceCopy() {
  for (const char* name : kFiles) Write(name, BuiltResource(name));
}

void ResourceCopy::Remove(const std::string& name) const {
  std::filesystem::remove(folder_ / name);
}

int BarRow(const TestMachine& machine) {
  static const std::vector<uint8_t> picture = BuiltResource("screen.scr");
  // The region takes in one byte column on each side of the bar, so a bar that is too wide gives
  // kMixedMenu.
  const ScreenRegion menu{0, kMenuFirstRow * kCellLines, kMenuBarColumn + kMenuBarWidthBytes + 1,
                          (kMenuLastRow - kMenuFirstRow + 1) * kCellLines};
  const std::vector<uint8_t> shown = machine.ScreenBytes(menu);
  int bar = kNoBar;
  for (int row = kMenuFirstRow; row <= kMenuLastRow; ++row) {
    bool plain = true;
    bool inverted = true;
    for (int line = kCellLines * row; line < kCellLines * (row + 1); ++line) {
      for (int column = 0; column < menu.widthBytes; ++column) {
        const uint8_t screen = shown[menu.widthBytes * (line - menu.topLine) + column];
        // The screen bytes come line by line from the region's top; the picture needs
        // ScreenLineOffset to find a line.
        const uint8_t original = picture[ScreenLineOffset(line) + column];
        const bool underBar =
            column >= kMenuBarColumn && column < kMenuBarColumn + kMenuBarWidthBytes;
        plain = plain && screen == original;
        inverted = inverted && screen == (underBar ? original ^ 0xFF : original);
      }
    }
    if (plain) continue;
    // A second inverted row counts as mixed too.
    if (!inverted || bar != kNoBar) return kMixedMenu;
    bar = row;
  }
  return bar;
}

}  // namespace vellomir::testing
