// A resources folder made of links, as packaging tools make them: the program's own data is
// read through links wherever they lead, and the program starts as with the files themselves.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_drive.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;

using testing::RunEnd;
using testing::TempDrive;
using testing::TestMachine;

TEST(ResourceLinks, FolderOfLinksToTheBuiltResources_StartsTheProgram) {
  TempDrive links;
  for (const auto& entry : fs::directory_iterator(VELLOMIR_RESOURCE_BUILD_DIR)) {
    fs::create_symlink(entry.path(), links / entry.path().filename().string());
  }
  TestMachine built;
  TestMachine linked(
      [&](PlatformConfig& config) { config.resourceFolder = links.Path().string(); });
  EXPECT_EQ(built.RunProgram().end, RunEnd::Stopped);  // at the main menu, waiting for a key
  EXPECT_EQ(linked.RunProgram().end, RunEnd::Stopped);
  EXPECT_EQ(linked.TextRow(12), built.TextRow(12));
  EXPECT_EQ(linked.ScreenBytes(), built.ScreenBytes());
  EXPECT_EQ(linked.Bells(), 0u);
}

}  // namespace
}  // namespace vellomir
