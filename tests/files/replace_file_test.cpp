// ReplaceFile, its two halves and the queue that finishes many, and CreateNewFile, on their
// own: permissions, links, leftovers and taken names.
#include "files/replace_file.h"
#include "files/replace_queue.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_drive.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing::TempDrive;

// The two contents differ, so reading a file back tells whether it was replaced.
const Bytes kNew = {'n', 'e', 'w'};
const Bytes kOld = {'o', 'l', 'd'};

// Lists the names directly in the folder, without going into subfolders. A leftover temporary file
// would appear here as an extra name.
std::vector<std::string> Entries(const TempDrive& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no specified order, so the names are sorted to compare with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ReplaceFile, KeepsThePermissionsOfTheFileItReplaces) {
  TempDrive folder;
  folder.WriteFile("out.png", kOld);
  // This is mode 0640, which differs from the 0644 that a new file commonly gets, so permissions
  // that were not carried over would show.
  fs::permissions(folder / "out.png",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string error;
  ASSERT_TRUE(ReplaceFile((folder / "out.png").string(), kNew, error)) << error;
  EXPECT_EQ(folder.ReadFile("out.png"), kNew);
  struct stat status {};
  ASSERT_EQ(stat((folder / "out.png").c_str(), &status), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"out.png"});
}

TEST(ReplaceFile, ReplacesALinkNotWhatItLeadsTo) {
  TempDrive folder;
  folder.WriteFile("target", kOld);
  // The link's text is relative, so it leads to the file beside it in the same folder.
  fs::create_symlink("target", folder / "out.png");
  std::string error;
  ASSERT_TRUE(ReplaceFile((folder / "out.png").string(), kNew, error)) << error;
  EXPECT_EQ(folder.ReadFile("target"), kOld);
  // symlink_status does not follow links. A plain status would report a regular file even if the
  // link were still there.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "out.png")));
  EXPECT_EQ(folder.ReadFile("out.png"), kNew);
}

// The halves of a replacement: the old file stays until the second, and the queue that
// finishes many names each failure by the index it was handed.
TEST(ReplaceQueue, OutputsAppearWhenFinishedAndFailuresAreNamed) {
  TempDrive folder;
  constexpr size_t kOutputs = 40;
  constexpr size_t kBlocked = 7;  // a folder takes its name before it is finished
  for (size_t i = 0; i < kOutputs; ++i) folder.WriteFile("out" + std::to_string(i), kOld);
  std::vector<PendingReplace> started(kOutputs);
  std::string error;
  // Every replacement is started before any is finished, so the old contents can be checked in
  // between.
  for (size_t i = 0; i < kOutputs; ++i) {
    ASSERT_TRUE(StartReplace((folder / ("out" + std::to_string(i))).string(), kNew, started[i],
                             error))
        << error;
  }
  EXPECT_EQ(folder.ReadFile("out0"), kOld);
  const std::string blocked = "out" + std::to_string(kBlocked);
  // Done after the starts have succeeded, so the failure of output 7 can only arise in the second
  // half. A file cannot take the name of a folder, least of all one that holds something.
  fs::remove(folder / blocked);
  fs::create_directory(folder / blocked);
  folder.WriteFile(blocked + "/inside", kOld);
  std::vector<std::pair<size_t, std::string>> failures;
  {
    ReplaceQueue queue(3);
    // Each pending replacement is moved into the queue, and its entry in started is not used
    // again. The index goes along to identify a failure.
    for (size_t i = 0; i < kOutputs; ++i) queue.Finish(i, std::move(started[i]));
    // Wait comes before any look at the outputs, and it returns the failures as pairs of index and
    // message.
    failures = queue.Wait();
  }
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].first, kBlocked);
  for (size_t i = 0; i < kOutputs; ++i) {
    if (i != kBlocked) {
      EXPECT_EQ(folder.ReadFile("out" + std::to_string(i)), kNew) << i;
    }
  }
  // 39 replaced files and the blocking folder make 40. The file inside that folder is not counted.
  EXPECT_EQ(Entries(folder).size(), kOutputs);  // no temporary left
}

TEST(CreateNewFile, TakesOnlyANameThatIsFree) {
  TempDrive folder;
  folder.WriteFile("taken.png", kOld);
  // The link leads to a name that does not exist. A check that follows links would call
  // dangling.png free, yet the name is taken.
  fs::create_symlink("nowhere", folder / "dangling.png");
  std::string error;
  EXPECT_EQ(CreateNewFile((folder / "taken.png").string(), kNew, error), NewFile::NameTaken);
  EXPECT_EQ(CreateNewFile((folder / "dangling.png").string(), kNew, error), NewFile::NameTaken);
  EXPECT_EQ(CreateNewFile((folder / "free.png").string(), kNew, error), NewFile::Made);
  EXPECT_EQ(folder.ReadFile("taken.png"), kOld);
  EXPECT_EQ(folder.ReadFile("free.png"), kNew);
  // Nothing was written through the link, which would have created its target.
  EXPECT_FALSE(fs::exists(folder / "nowhere"));
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"dangling.png", "free.png", "taken.png"}));
}

}  // namespace
}  // namespace vellomir
