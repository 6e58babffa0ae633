// Files being saved: no entry while an unnamed one is written, a named temporary where the
// host refuses that, both given their names whole, and the sweep of what nobody holds.
#include "platform/pending_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_drive.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using testing::TempDrive;

// Exercises PendingFile and SweepTemporaries on a real temporary folder and judges them by what
// the folder lists and what the files hold. Each pending file gets its own folder descriptor, is
// filled through Fd(), and then ends in Replace, Create or Discard. Two tests run the same checks
// for Open and OpenNamed, so both ways of writing must look alike once the name is given. Listings
// are sorted, since a directory is read in no set order, and can then be compared whole.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

HostFd FolderOf(const TempDrive& drive) {
  return HostFd(open(drive.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// ASSERT_EQ needs a function returning void, and a failure leaves only this helper: the calling
// test goes on. A short write fails too.
void Write(const PendingFile& file, const std::string& text) {
  ASSERT_EQ(write(file.Fd(), text.data(), text.size()), ssize_t(text.size()));
}

std::string Text(const TempDrive& drive, const std::string& name) {
  const std::vector<uint8_t> bytes = drive.ReadFile(name);
  return std::string(bytes.begin(), bytes.end());
}

TEST(PendingFile, UnnamedOrNamedItTakesItsNameWholeAndASweepLeavesItWhileItLives) {
  for (bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporary" : "unnamed where the host allows");
    TempDrive drive;
    drive.WriteFile("OLD.PG1", {'o', 'l', 'd'});
    auto file = named ? PendingFile::OpenNamed(FolderOf(drive)) : PendingFile::Open(FolderOf(drive));
    ASSERT_TRUE(file);
    Write(*file, "new");
    const std::vector<std::string> during = Entries(drive.Path());
    // Asks the file rather than the loop's flag, because Open may have settled for a named
    // temporary. Unnamed, the folder lists only OLD.PG1; named, it lists the temporary as well.
    EXPECT_EQ(during.size(), file->Unnamed() ? 1u : 2u);
    SweepTemporaries(file->Folder());
    EXPECT_EQ(Entries(drive.Path()), during) << "a living writer's file was swept";
    EXPECT_EQ(Text(drive, "OLD.PG1"), "old");
    ASSERT_TRUE(file->Replace("OLD.PG1"));
    EXPECT_EQ(Entries(drive.Path()), std::vector<std::string>{"OLD.PG1"});
    EXPECT_EQ(Text(drive, "OLD.PG1"), "new");
  }
}

TEST(PendingFile, CreateTakesOnlyAFreeNameAndADiscardLeavesNothing) {
  for (bool named : {false, true}) {
    SCOPED_TRACE(named ? "named temporary" : "unnamed where the host allows");
    TempDrive drive;
    drive.WriteFile("TAKEN", {'o', 'l', 'd'});
    auto open = [&] {
      return named ? PendingFile::OpenNamed(FolderOf(drive)) : PendingFile::Open(FolderOf(drive));
    };
    auto taken = open();
    ASSERT_TRUE(taken);
    Write(*taken, "new");
    EXPECT_EQ(taken->Create("TAKEN"), Naming::NameTaken);
    // A refused Create leaves the pending file open, so it is discarded here; a temporary left
    // behind would appear as a third name in the listing below.
    taken->Discard();
    auto fresh = open();
    ASSERT_TRUE(fresh);
    Write(*fresh, "new");
    EXPECT_EQ(fresh->Create("FREE"), Naming::Named);
    EXPECT_EQ(Entries(drive.Path()), (std::vector<std::string>{"FREE", "TAKEN"}));
    EXPECT_EQ(Text(drive, "TAKEN"), "old");
    EXPECT_EQ(Text(drive, "FREE"), "new");
  }
}

TEST(SweepTemporaries, RemovesOnlyTheProgramsTemporariesThatNobodyHolds) {
  TempDrive drive;
  const std::vector<uint8_t> junk = {'x'};
  // The first two names fit the pattern. The others each miss it in one way: capital digits, five
  // digits instead of six, no leading dot, a trailing tilde.
  for (const char* name : {".vellomir-00ff99.tmp", ".vellomir-abcdef.tmp", ".vellomir-ABCDEF.tmp",
                           ".vellomir-12345.tmp", "vellomir-123456.tmp", ".vellomir-123456.tmp~"}) {
    drive.WriteFile(name, junk);
  }
  // A folder and a link with fitting names must stay. The link's target is swept, but the link
  // itself is still listed.
  fs::create_directory(drive / ".vellomir-222222.tmp");
  fs::create_symlink(drive / ".vellomir-00ff99.tmp", drive / ".vellomir-333333.tmp");
  const int held = open((drive / ".vellomir-abcdef.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  // flock locks belong to the open file, not the process, so this descriptor stands for another
  // living writer. It must stay open until the sweep is over.
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  const HostFd folder = FolderOf(drive);
  SweepTemporaries(folder.Get());
  close(held);
  EXPECT_EQ(Entries(drive.Path()),
            (std::vector<std::string>{".vellomir-12345.tmp", ".vellomir-123456.tmp~",
                                      ".vellomir-222222.tmp", ".vellomir-333333.tmp",
                                      ".vellomir-ABCDEF.tmp", ".vellomir-abcdef.tmp",
                                      "vellomir-123456.tmp"}));
}

}  // namespace
}  // namespace vellomir
