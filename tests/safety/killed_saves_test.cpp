// Saves of the real program killed (SIGKILL) at random moments: the file saved is always the
// old one or a whole new one, and after the next start no temporary is left. And what killed
// saves leave is removed at the next start, never a temporary a living program holds, nor
// anything beyond the drive.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "safety_world.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Words = std::vector<std::string>;
using testing::LeftTemporaries;
using testing::TempDrive;
using Clock = std::chrono::steady_clock;

constexpr int kKillsPerSave = 8;

Bytes ReadHostFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

Bytes Fixture(const std::string& relative) {
  return ReadHostFile(fs::path(VELLOMIR_TEST_FIXTURES) / relative);
}

Bytes Resource(const std::string& name) {
  return ReadHostFile(fs::path(VELLOMIR_RESOURCE_BUILD_DIR) / name);
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Starts the program with `words` after its name, in `folder`, without its output.
pid_t Start(const Words& words, const fs::path& folder) {
  std::vector<std::string> arguments = {VELLOMIR_PROGRAM};
  arguments.insert(arguments.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const int none = open("/dev/null", O_RDWR);
    if (none < 0 || chdir(folder.c_str()) != 0) _exit(127);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(none, fd);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

int Wait(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

int RunToEnd(const Words& words, const fs::path& folder) { return Wait(Start(words, folder)); }

// One kind of save: the files there before, the run that saves (a key script repeats its
// saving keys), and the file it saves.
struct KilledSave {
  const char* what;
  std::vector<std::pair<std::string, Bytes>> files;
  std::string target;
  std::string setupKeys;  // empty with `command`
  std::string savingKeys;
  int saves = 1;
  Words command;  // a command line's run instead of a key script; "{}" is the folder
};

std::vector<KilledSave> KilledSaves() {
  const Bytes page = Fixture("design/ink_across_stretches.pg1");
  // Load the design, give it another author, then save it again and again.
  const std::string pageSetup =
      "@menu \"Load Design\"\nEnter\n@menu \"Name Design\"\nEnter \"Kim\" Enter Esc\n";
  // A new 1-dot symbol placed four bytes to the right; leaving the editor saves the template.
  const std::string newSymbol =
      "@menu \"Templates\"\nF3 Enter Right Right Right Right Enter Esc\n";
  // The first font's "A" with one dot changed; leaving the editor saves the font.
  const std::string glyphDot = "@menu \"Font Editor\"\nF1 Enter \"A\" Enter Esc Enter Enter\n";
  return {
      {"the page (Save Page)", {{"OLD.PG1", page}}, "OLD.PG1", pageSetup,
       "@menu \"Save Page\"\n", 20, {}},
      {"the template, on leaving its editor", {{"default.sym", Resource("default.sym")}},
       "default.sym", "", newSymbol, 4, {}},
      {"the font, on leaving its editor", {{"SMALL.CHR", Resource("default.chr")}}, "SMALL.CHR",
       "", glyphDot, 4, {}},
      {"vellomir convert", {{"ART.PG1", page}, {"art.png", {'o', 'l', 'd'}}}, "art.png", "", "",
       1, {"convert", "{}/ART.PG1", "{}/art.png"}},
  };
}

class Folder {
 public:
  explicit Folder(const KilledSave& save) : save_(save) {
    for (const auto& [name, bytes] : save.files) drive_.WriteFile(name, bytes);
  }
  const fs::path& Path() const { return drive_.Path(); }
  Bytes Target() const { return drive_.ReadFile(save_.target); }

  // The run: the key script of its first `saves` saving keys, or the command line.
  Words Command(int saves) const {
    Words words;
    if (!save_.command.empty()) {
      for (std::string word : save_.command) {
        if (size_t at = word.find("{}"); at != std::string::npos) word.replace(at, 2, Path());
        words.push_back(word);
      }
      return words;
    }
    std::string keys = save_.setupKeys;
    for (int i = 0; i < saves; ++i) keys += save_.savingKeys;
    const std::string script = "keys-" + std::to_string(saves) + ".txt";
    drive_.WriteFile(script, Bytes(keys.begin(), keys.end()));
    return {"--headless", "--keys", (Path() / script).string(), "--drive",
            "C=" + Path().string(), "--resources", VELLOMIR_RESOURCE_BUILD_DIR};
  }
  // The next start: a run that saves nothing, or the same command again.
  Words NextStart() const { return Command(0); }

 private:
  const KilledSave& save_;
  TempDrive drive_;
};

TEST(KilledSaves, LeaveTheOldFileOrAWholeNewOneAndNoTemporaryAfterTheNextStart) {
  std::mt19937 random(24);
  for (const KilledSave& save : KilledSaves()) {
    SCOPED_TRACE(save.what);
    // Every file the target may hold: the old one and each one a save makes.
    std::vector<Bytes> wholeFiles;
    Clock::duration longest{};
    for (int saves = 0; saves <= save.saves; ++saves) {
      const Folder folder(save);
      if (saves == 0) wholeFiles.push_back(folder.Target());
      if (saves == 0 && save.command.empty()) continue;
      const Clock::time_point start = Clock::now();
      ASSERT_EQ(RunToEnd(folder.Command(saves), folder.Path()), 0);
      longest = std::max(longest, Clock::now() - start);
      wholeFiles.push_back(folder.Target());
    }
    ASSERT_TRUE(std::any_of(wholeFiles.begin(), wholeFiles.end(),
                            [&](const Bytes& whole) { return whole != wholeFiles.front(); }))
        << "the runs must change the file";
    std::uniform_int_distribution<int64_t> moment(0, longest.count());
    for (int kill = 0; kill < kKillsPerSave; ++kill) {
      const Folder folder(save);
      const pid_t child = Start(folder.Command(save.saves), folder.Path());
      std::this_thread::sleep_for(Clock::duration(moment(random)));
      ::kill(child, SIGKILL);
      Wait(child);
      const Bytes left = folder.Target();
      EXPECT_NE(std::find(wholeFiles.begin(), wholeFiles.end(), left), wholeFiles.end())
          << "kill " << kill << ": a damaged file";
      ASSERT_EQ(RunToEnd(folder.NextStart(), folder.Path()), 0);
      EXPECT_EQ(LeftTemporaries(folder.Path()), std::vector<std::string>{}) << "kill " << kill;
    }
  }
}

// A temporary as a killed save leaves it, and one that a living writer holds locked.
constexpr char kStale[] = ".vellomir-0a1b2c.tmp";
constexpr char kHeld[] = ".vellomir-d3e4f5.tmp";

// Holds an exclusive lock on a file from another process, as a program still saving does.
class HeldByAnotherProcess {
 public:
  explicit HeldByAnotherProcess(const fs::path& file) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(release_, O_CLOEXEC) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(release_[1]);  // so that the read below ends when the holder lets go
      const int fd = open(file.c_str(), O_RDONLY);
      if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
      char byte = 0;
      if (write(ready[1], &byte, 1) != 1) _exit(1);
      if (read(release_[0], &byte, 1) < 0) _exit(1);
      _exit(0);
    }
    close(ready[1]);
    close(release_[0]);
    char byte = 0;
    held_ = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
  }
  ~HeldByAnotherProcess() {
    close(release_[1]);
    if (child_ > 0) Wait(child_);
  }
  bool Held() const { return held_; }

 private:
  int release_[2] = {-1, -1};
  pid_t child_ = -1;
  bool held_ = false;
};

TEST(KilledSaves, TheNextStartRemovesWhatTheyLeftButNotWhatALiveSaveHolds) {
  testing::SafetyWorld world;
  const Bytes junk = {'j', 'u', 'n', 'k'};
  fs::create_directories(world.Drive() / "SUB" / "DEEPER");
  for (const char* folder : {".", "SUB", "SUB/DEEPER"}) {
    world.WriteDriveFile((fs::path(folder) / kStale).string(), junk);
  }
  world.WriteDriveFile(kHeld, junk);
  world.WriteDriveFile("vellomir-0a1b2c.tmp", junk);  // not one of the program's names
  world.WriteDriveFile(".vellomir-0A1B2C.tmp", junk);
  fs::create_directory(world.Drive() / ".vellomir-777777.tmp");
  // Beyond the drive, behind its links: never swept.
  std::ofstream(world.Sentinel() / kStale) << "outside";
  const testing::TreeListing outside = testing::ListTree(world.Sentinel());

  const HeldByAnotherProcess held(world.Drive() / kHeld);
  ASSERT_TRUE(held.Held());
  const fs::path keys = world.Cwd() / "none.txt";
  std::ofstream{keys};
  ASSERT_EQ(RunToEnd({"--headless", "--keys", keys.string(), "--drive", "C=" + world.Drive().string(),
                 "--resources", VELLOMIR_RESOURCE_BUILD_DIR},
                world.Cwd()),
            0);

  EXPECT_EQ(Sorted(LeftTemporaries(world.Drive())),
            (std::vector<std::string>{".vellomir-0A1B2C.tmp", ".vellomir-777777.tmp", kHeld}));
  EXPECT_TRUE(fs::exists(world.Drive() / "vellomir-0a1b2c.tmp"));
  EXPECT_TRUE(testing::TreeChanges(outside, testing::ListTree(world.Sentinel())).empty());
}

TEST(KilledSaves, AConvertRemovesWhatKilledRunsLeftInItsOutputsFolder) {
  TempDrive folder;
  folder.WriteFile("ART.PG1", Fixture("design/ink_across_stretches.pg1"));
  folder.WriteFile(kStale, {'x'});
  folder.WriteFile(kHeld, {'x'});
  const HeldByAnotherProcess held(folder / kHeld);
  ASSERT_TRUE(held.Held());
  ASSERT_EQ(RunToEnd({"convert", (folder / "ART.PG1").string(), (folder / "art.png").string()},
                folder.Path()),
            0);
  EXPECT_EQ(LeftTemporaries(folder.Path()), std::vector<std::string>{kHeld});
}

}  // namespace
}  // namespace vellomir
