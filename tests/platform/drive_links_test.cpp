// The drive's confinement against links: links leading out are never followed, not even to list
// the folder they lead to, and a folder swapped for such a link while files are opened, made
// and listed lets nothing outside be read, written or listed.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos_files.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;

// Tries to reach a folder beside the drive through links placed inside the drive, first with links
// that stay put and then with a folder that another thread keeps swapping for such a link. The
// fixture lays out both in a temporary sandbox, c as the drive and outer as the forbidden folder.
// DosFiles works on c while a FolderWatch on outer counts what the kernel saw there. The last
// count has to come before ExpectOuterUntouched, because that check lists and reads outer itself
// and so raises events.
constexpr uint8_t kDriveC = 2;
constexpr int kSwapRounds = 3000;

// Everything that happens in a host folder and its files (opened, read, listed, written, made,
// removed), as the kernel reports it.
class FolderWatch {
 public:
  explicit FolderWatch(const fs::path& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // Both calls must succeed. Without a working watch Events returns 0, just as for an untouched
    // folder, so the tests assert Watching() before they rely on a count.
    watching_ = fd_ >= 0 && inotify_add_watch(fd_, folder.c_str(), IN_ALL_EVENTS) >= 0;
  }
  ~FolderWatch() {
    if (fd_ >= 0) close(fd_);
  }
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  bool Watching() const { return watching_; }

  // The events since the last call.
  int Events() {
    int count = 0;
    alignas(inotify_event) char buffer[4096];
    // One read can return several events. The descriptor is non-blocking, so on an empty queue
    // read gives -1 and ends the loop instead of waiting.
    for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        // Records vary in length: a fixed header is followed by len bytes of name, padding
        // included, and len is 0 for events on the folder itself.
        at += ssize_t(sizeof(inotify_event) + event->len);
        ++count;
      }
    }
    return count;
  }

 private:
  int fd_ = -1;
  bool watching_ = false;
};

class DriveLinksTest : public ::testing::Test {
 protected:
  DriveLinksTest() {
    fs::create_directory(C());
    fs::create_directory(Outer());
    Put(Outer() / "DATA.TXT", "OUTSIDE");
    Put(Outer() / "ONLYOUT.TXT", "OUTSIDE");
    fs::create_directory(Outer() / "INNER");
  }

  fs::path C() const { return sandbox_ / "c"; }
  fs::path Outer() const { return sandbox_ / "outer"; }

  static void Put(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  DosFiles Files() const {
    std::array<std::string, kDriveCount> folders{};
    folders[kDriveC] = C().string();
    return DosFiles(folders, kDriveC, "");
  }

  void ExpectOuterUntouched() const {
    EXPECT_EQ(Entries(Outer()), (std::vector<std::string>{"DATA.TXT", "INNER", "ONLYOUT.TXT"}));
    EXPECT_EQ(Get(Outer() / "DATA.TXT"), "OUTSIDE");
    EXPECT_EQ(Get(Outer() / "ONLYOUT.TXT"), "OUTSIDE");
  }

  testing::TempDrive sandbox_;
};

// Gives nullopt when the file can't be opened, as distinct from an empty string for an empty file.
// The small chunk makes longer texts take several reads, until Read returns 0.
std::optional<std::string> ReadThrough(DosFiles& files, const char* name) {
  FileHandle handle = files.Open(name);
  if (handle == kNoHandle) return std::nullopt;
  std::string text;
  char chunk[16];
  while (size_t got = files.Read(handle, chunk, sizeof chunk)) text.append(chunk, got);
  files.Close(handle);
  return text;
}

void WriteThrough(DosFiles& files, const char* name, const std::string& text) {
  FileHandle handle = files.Create(name);
  if (handle == kNoHandle) return;
  files.Write(handle, text.data(), text.size());
  files.Close(handle);
}

std::vector<std::string> Found(DosFiles& files, const char* pattern) {
  uint8_t area[kSearchAreaBytes] = {};
  files.SetSearchArea(area);
  std::vector<std::string> names;
  for (bool more = files.FindFirst(pattern); more; more = files.FindNext()) {
    names.emplace_back(reinterpret_cast<const char*>(area + kSearchNameOffset));
  }
  // The area is a local array, so the drive must let go of it before this function returns.
  files.SetSearchArea(nullptr);
  return names;
}

TEST_F(DriveLinksTest, LinksLeadingOut_AreNeverFollowed) {
  fs::create_directory_symlink(Outer(), C() / "outdir");
  fs::create_directory_symlink("../outer", C() / "updir");
  fs::create_symlink(Outer() / "DATA.TXT", C() / "data.txt");
  fs::create_directory(C() / "sub");
  fs::create_directory_symlink("../../outer", C() / "sub" / "deep");
  FolderWatch watch(Outer());
  ASSERT_TRUE(watch.Watching());
  auto files = Files();
  // The last two names go one folder beyond the link, to outer's INNER, so the link is a middle
  // part of the path.
  for (const char* folder : {"outdir", "updir", "sub\\deep", "outdir\\inner", "updir\\inner"}) {
    SCOPED_TRACE(folder);
    const std::string inside = std::string(folder) + "\\data.txt";
    const std::string fresh = std::string(folder) + "\\new.txt";
    const std::string all = std::string(folder) + "\\*.*";
    EXPECT_EQ(files.Open(inside.c_str()), kNoHandle);
    // Creating over an existing file would empty it and a fresh name would add one, so both are
    // tried.
    EXPECT_EQ(files.Create(inside.c_str()), kNoHandle);
    EXPECT_EQ(files.Create(fresh.c_str()), kNoHandle);
    EXPECT_FALSE(files.FindFirst(all.c_str()));
    EXPECT_FALSE(files.ChangeDirectory(folder));
    EXPECT_EQ(watch.Events(), 0);
  }
  EXPECT_EQ(files.Open("data.txt"), kNoHandle);
  EXPECT_EQ(files.Create("data.txt"), kNoHandle);
  EXPECT_EQ(Found(files, "*.*"), std::vector<std::string>{});
  EXPECT_EQ(watch.Events(), 0);
  ExpectOuterUntouched();
}

// One thread swaps the drive's folder SUB for a link to a folder outside and back, over and
// over, while this one opens, replaces, makes and lists files in it.
TEST_F(DriveLinksTest, FolderSwappedForALinkOut_NothingOutsideIsReadWrittenOrListed) {
  fs::create_directory(C() / "SUB");
  Put(C() / "SUB" / "DATA.TXT", "inside");
  fs::create_directory_symlink(Outer(), C() / ".out");
  FolderWatch watch(Outer());
  ASSERT_TRUE(watch.Watching());

  std::atomic<bool> done = false;
  std::thread swapper([&] {
    const std::string sub = (C() / "SUB").string();
    const std::string held = (C() / ".in").string();
    const std::string link = (C() / ".out").string();
    while (!done) {
      // Renaming a link moves the link itself and leaves outer alone, so the swaps raise no events
      // there. A round ends with the real folder back at SUB, after moments when SUB is missing or
      // is the link.
      std::rename(sub.c_str(), held.c_str());
      std::rename(link.c_str(), sub.c_str());
      std::rename(sub.c_str(), link.c_str());
      std::rename(held.c_str(), sub.c_str());
    }
  });

  auto files = Files();
  // Counts the reads that got through; at zero the other checks would prove nothing.
  int insideReads = 0;
  std::vector<std::string> wrongReads;
  std::vector<std::string> wrongNames;
  const std::vector<std::string> insideNames = {"DATA.TXT", "NEW.TXT", "OTHER.TXT"};
  ASSERT_EQ(watch.Events(), 0);
  for (int round = 0; round < kSwapRounds; ++round) {
    for (const char* name : {"SUB\\DATA.TXT", "sub\\data.txt"}) {
      if (auto text = ReadThrough(files, name)) {
        if (*text == "inside") {
          ++insideReads;
        } else {
          wrongReads.push_back(*text);
        }
      }
    }
    WriteThrough(files, "SUB\\DATA.TXT", "inside");
    WriteThrough(files, "SUB\\NEW.TXT", "inside");
    for (const std::string& name : Found(files, "SUB\\*.*")) {
      if (std::find(insideNames.begin(), insideNames.end(), name) == insideNames.end()) {
        wrongNames.push_back(name);
      }
    }
    // Entering the folder first makes the later names relative, and a swap may fall between
    // entering and opening.
    if (files.ChangeDirectory("SUB")) {
      if (auto text = ReadThrough(files, "DATA.TXT"); text && *text != "inside") {
        wrongReads.push_back(*text);
      }
      WriteThrough(files, "OTHER.TXT", "inside");
      // Back to the root, so that the SUB paths of the next round resolve from there.
      files.ChangeDirectory("\\");
    }
  }
  // The swapper must have stopped before the folders are examined, or SUB could change under the
  // checks.
  done = true;
  swapper.join();

  EXPECT_GT(insideReads, 0) << "the folder was never reached between the swaps";
  EXPECT_EQ(wrongReads, std::vector<std::string>{});
  EXPECT_EQ(wrongNames, std::vector<std::string>{});
  EXPECT_EQ(watch.Events(), 0);
  ExpectOuterUntouched();
  // symlink_status looks at SUB itself, so a link there doesn't pass for the real folder, which is
  // then looked for at .in.
  fs::path real = fs::is_directory(fs::symlink_status(C() / "SUB")) ? C() / "SUB" : C() / ".in";
  for (const std::string& name : Entries(real)) {
    EXPECT_NE(std::find(insideNames.begin(), insideNames.end(), name), insideNames.end()) << name;
  }
}

}  // namespace
}  // namespace vellomir
