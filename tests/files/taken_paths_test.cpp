// TakenPaths, the check that no output of a run of many conversions is one of its inputs or
// another output: each way two paths can name one file, and paths that name two.
#include "files/taken_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_drive.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;

TEST(TakenPaths, EveryWayOfNamingATakenFileIsRefused) {
  testing::TempDrive drive;
  drive.WriteFile("a.pg1", {1});
  drive.WriteFile("b.pg1", {2});
  fs::create_directory(drive / "sub");
  fs::create_symlink(drive / "a.pg1", drive / "link.png");
  fs::create_hard_link(drive / "a.pg1", drive / "hard.png");
  fs::create_symlink(drive / "sub", drive / "sublink");
  struct Case {
    const char* path;
    bool taken;
  };
  const Case cases[] = {
      {"a.pg1", true},            // the same path
      {"sub/../a.pg1", true},     // through dots
      {"link.png", true},         // a link to it
      {"hard.png", true},         // a hard link of it
      {"b.pg1", false},           // another file
      {"new.png", false},         // a file to be made
      {"sub/new.png", false},     // of that name in another folder
      {"sublink/new.png", true},  // the last, through a link to its folder
      {"./new.png", true},        // the first to be made, through a dot
  };
  TakenPaths taken;
  ASSERT_TRUE(taken.Take((drive / "a.pg1").string()));
  for (const Case& c : cases) {
    EXPECT_EQ(!taken.Take((drive / c.path).string()), c.taken) << c.path;
  }
}

TEST(TakenPaths, RelativePathsMeetAbsoluteOnes) {
  testing::TempDrive drive;
  drive.WriteFile("a.pg1", {1});
  const fs::path before = fs::current_path();
  fs::current_path(drive.Path());
  TakenPaths taken;
  EXPECT_TRUE(taken.Take("a.pg1"));
  EXPECT_FALSE(taken.Take((drive / "a.pg1").string()));
  EXPECT_TRUE(taken.Take("a.png"));
  EXPECT_FALSE(taken.Take((drive / "a.png").string()));
  fs::current_path(before);
}

}  // namespace
}  // namespace vellomir
