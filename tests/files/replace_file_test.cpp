// ReplaceFile and CreateNewFile on their own: permissions, links, leftovers and taken names.
#include "files/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_drive.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing::TempDrive;

const Bytes kNew = {'n', 'e', 'w'};
const Bytes kOld = {'o', 'l', 'd'};

std::vector<std::string> Entries(const TempDrive& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFile, KeepsThePermissionsOfTheFileItReplaces) {
  TempDrive folder;
  folder.WriteFile("out.png", kOld);
  fs::permissions(folder / "out.png",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string error;
  ASSERT_TRUE(ReplaceFile((folder / "out.png").string(), kNew, error)) << error;
  EXPECT_EQ(folder.ReadFile("out.png"), kNew);
  struct stat status {};
  ASSERT_EQ(stat((folder / "out.png").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"out.png"});
}

TEST(ReplaceFile, ReplacesALinkNotWhatItLeadsTo) {
  TempDrive folder;
  folder.WriteFile("target", kOld);
  fs::create_symlink("target", folder / "out.png");
  std::string error;
  ASSERT_TRUE(ReplaceFile((folder / "out.png").string(), kNew, error)) << error;
  EXPECT_EQ(folder.ReadFile("target"), kOld);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "out.png")));
  EXPECT_EQ(folder.ReadFile("out.png"), kNew);
}

TEST(CreateNewFile, TakesOnlyANameThatIsFree) {
  TempDrive folder;
  folder.WriteFile("taken.png", kOld);
  fs::create_symlink("nowhere", folder / "dangling.png");
  std::string error;
  EXPECT_EQ(CreateNewFile((folder / "taken.png").string(), kNew, error), NewFile::NameTaken);
  EXPECT_EQ(CreateNewFile((folder / "dangling.png").string(), kNew, error), NewFile::NameTaken);
  EXPECT_EQ(CreateNewFile((folder / "free.png").string(), kNew, error), NewFile::Made);
  EXPECT_EQ(folder.ReadFile("taken.png"), kOld);
  EXPECT_EQ(folder.ReadFile("free.png"), kNew);
  EXPECT_FALSE(fs::exists(folder / "nowhere"));
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"dangling.png", "free.png", "taken.png"}));
}

}  // namespace
}  // namespace vellomir
