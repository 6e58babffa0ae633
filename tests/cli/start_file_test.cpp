// Host paths found in another case, and the FILE to open checked before the program runs.
#include "cli/start_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/host_path.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

using testing::TempDrive;

// FindHostPath takes an exact name first, then a single match in another case, and otherwise hands
// the path back as given. Each row checks the returned text, so a path that leads nowhere must
// come back unchanged.
TEST(HostPath_Find, AnotherCaseIsFoundWhenItIsTheOnlyOne) {
  TempDrive drive;
  drive.WriteFile("PARTY.pg1", {1});
  drive.WriteFile("Exact.PG1", {1});
  // These two names differ only in case and must be two files, so the test needs a file system
  // that tells case apart.
  drive.WriteFile("TWICE.pg1", {1});
  drive.WriteFile("twice.PG1", {1});
  std::filesystem::create_directories(drive / "Designs");
  drive.WriteFile("Designs/DOG.pg1", {1});
  const std::string at = drive.Path().string() + "/";
  const struct {
    std::string given;
    std::string found;
  } kCases[] = {
      {at + "PARTY.pg1", at + "PARTY.pg1"},              // as spelled
      {at + "PARTY.PG1", at + "PARTY.pg1"},              // the one in another case
      {at + "party.pg1", at + "PARTY.pg1"},
      {at + "designs/dog.PG1", at + "Designs/DOG.pg1"},  // a folder too
      {at + "Twice.pg1", at + "Twice.pg1"},              // two in other cases: none chosen
      {at + "twice.PG1", at + "twice.PG1"},              // but the exact one is
      {at + "NONE.pg1", at + "NONE.pg1"},
      {at + "PARTY.pg1/x", at + "PARTY.pg1/x"},         // a file is no folder
      {"", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(FindHostPath(c.given), c.found) << c.given;
}

// The folder and the name come back separately. The name has the spelling found on disk,
// PARTY.pg1, although party.PG1 was asked for.
TEST(StartFile_Find, TheFoldersBecomeCAndTheNameIsTheDrivesName) {
  TempDrive drive;
  drive.WriteFile("PARTY.pg1", {1});
  StartFile file;
  std::string error;
  ASSERT_TRUE(FindStartFile((drive / "party.PG1").string(), file, error)) << error;
  EXPECT_EQ(file.folder, drive.Path().lexically_normal().string());
  EXPECT_EQ(file.name, "PARTY.pg1");
}

// The last row is the accepted one: dog.mac is on disk only as DOG.MAC, so the search in another
// case has to come before the checks.
TEST(StartFile_Find, RefusalsSayWhy) {
  TempDrive drive;
  for (const char* name : {"My party.pg1", "dog.pntg", "notes.txt", "DOG.MAC"}) {
    drive.WriteFile(name, {1});
  }
  std::filesystem::create_directories(drive / "FOLDER.PG1");
  const struct {
    const char* name;
    const char* error;  // empty: accepted
  } kCases[] = {
      {"NONE.pg1", ": no such file"},
      {"FOLDER.PG1", ": not a file"},
      {"My party.pg1", ": the program sees only DOS 8.3 names"},
      {"dog.pntg", ": the program sees only DOS 8.3 names"},
      {"notes.txt", ": is no design page"},
      {"dog.mac", ""},
  };
  for (const auto& c : kCases) {
    StartFile file;
    std::string error;
    const std::string given = (drive / c.name).string();
    EXPECT_EQ(FindStartFile(given, file, error), *c.error == 0) << c.name;
    if (*c.error) {
      // Searching backwards from position 0 makes this a test of the beginning: the message starts
      // with the path as given, then the reason, and more text may follow.
      EXPECT_EQ(error.rfind(given + c.error, 0), 0u) << error;
    }
  }
}

}  // namespace
}  // namespace vellomir
