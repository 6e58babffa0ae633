// Printers that stall or fail: a FIFO whose reader takes nothing, a command that does not read,
// commands that fail, a sheet folder that cannot be written. None holds the program: a stall
// is the error prompt after the wait (ESC abandons the job and the design can still be saved),
// a job that could not be delivered is said on the prompt rows when it ends, and vellomir
// print ends with status 1 and the reason.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/print_subcommand.h"
#include "cli/run_host.h"
#include "page/page_buffer.h"
#include "page/page_file.h"
#include "headless_run.h"
#include "stderr_to_file.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

constexpr char kErrorPrompt[] = "Fatal error, press [ESC] to abort. Any other key to continue.";
constexpr char kWait[] = "1";  // seconds: each stall below takes this long

// A page whose only ink is its last byte: every band printed, more than a pipe holds.
Bytes BigPage() {
  Bytes file(kPageHeaderBytes, ' ');
  const Bytes code = {0, 0, 0, 0, 0xFF, 0xFD, 0xFF};
  file.insert(file.end(), code.begin(), code.end());
  return file;
}

// A blank page: one band, well within a pipe's hold.
Bytes SmallPage() {
  Bytes file(kPageFileMostBytes);
  AuthorField author;
  author.fill(' ');
  TitleField title;
  title.fill(' ');
  const auto page = std::make_unique<PageBuffer>();
  file.resize(WritePageFile(author, title, *page, file.data()));
  return file;
}

// A FIFO with a reader that never reads: the program's open finds one, its writes fill it.
class StuckReader {
 public:
  explicit StuckReader(const std::string& path) {
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    descriptor_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(descriptor_, 0);
  }
  ~StuckReader() { close(descriptor_); }
  StuckReader(const StuckReader&) = delete;
  StuckReader& operator=(const StuckReader&) = delete;

 private:
  int descriptor_ = -1;
};

// A folder nothing can be written into, for root too (the immutable flag).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& path) : path_(path) {
    fs::create_directory(path_);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec);
    if (Writable()) SetImmutable(true);
  }
  ~ReadOnlyFolder() {
    SetImmutable(false);
    fs::permissions(path_, fs::perms::owner_all);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  bool Writable() const {
    const fs::path probe = path_ / "probe";
    const bool made = bool(std::ofstream(probe));
    std::error_code ignored;
    fs::remove(probe, ignored);
    return made;
  }

 private:
  void SetImmutable(bool on) {
    const int descriptor = open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    int flags = 0;
    if (ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
      ioctl(descriptor, FS_IOC_SETFLAGS, &flags);
    }
    close(descriptor);
  }
  fs::path path_;
};

// StuckCommand: `sleep 1000` in place of the command, stopped by the test when it is done.
enum class Fault : uint8_t { StuckFifo, Command, StuckCommand, ReadOnly };

struct StallCase {
  const char* label;
  const char* printer;  // the --printer form; the FIFO or folder follows it
  Fault fault;
  bool bigPage;
  const char* keyOnScreen;  // the key that answers what the screen says
  const char* said;         // on the screen then
  const char* reason;       // in vellomir print's message
};

const StallCase kStallCases[] = {
    {"device: FIFO nobody reads", "device:", Fault::StuckFifo, true, "Esc", kErrorPrompt,
     "took nothing for 1 second"},
    {"file: FIFO nobody reads", "file:", Fault::StuckFifo, true, "Esc", kErrorPrompt,
     "took nothing for 1 second"},
    {"pipe: a command that never reads", "pipe:", Fault::StuckCommand, true, "Esc",
     kErrorPrompt, "took nothing for 1 second"},
    {"pipe: a command that never reads a short job", "pipe:", Fault::StuckCommand, false,
     "Enter", "took nothing for 1 second before the job's end",
     "took nothing for 1 second before the job's end"},
    {"pipe: a command that ends at once", "pipe:false", Fault::Command, false, "Enter",
     "status 1", "status 1"},
    {"pipe: a command that ends with status 3", "pipe:exit 3", Fault::Command, false, "Enter",
     "status 3", "status 3"},
    {"pipe: a command that reads all and fails", "pipe:cat >/dev/null; exit 4", Fault::Command,
     false, "Enter", "ended with status 4", "ended with status 4"},
    // ESC abandons the job; the command's status follows on the prompt rows.
    {"pipe: a command that fails in a long job", "pipe:false", Fault::Command, true, "Esc Enter",
     kErrorPrompt, "status 1"},
    {"image: a folder that cannot be written", "image:", Fault::ReadOnly, false, "Enter",
     "cannot write print-0001.png", "cannot write print-0001.png"},
    {"pdf: a folder that cannot be written", "pdf:", Fault::ReadOnly, false, "Enter",
     "cannot write print-0001.pdf", "cannot write print-0001.pdf"},
};

constexpr char kPidsVariable[] = "STUCK_PIDS";

// The fault in place for one case: the FIFO or the folder, and the --printer value.
class Destination {
 public:
  Destination(const StallCase& c, testing::TempDrive& folder) : printer_(c.printer) {
    const fs::path target = folder / "printer";
    if (c.fault == Fault::StuckFifo) {
      reader_ = std::make_unique<StuckReader>(target.string());
      printer_ += target.string();
    } else if (c.fault == Fault::StuckCommand) {
      // Named through the environment, so that the message naming the command fits its rows.
      pids_ = (folder / "pids").string();
      setenv(kPidsVariable, pids_.c_str(), 1);
      printer_ += "echo $$>>\"$";
      printer_ += kPidsVariable;
      printer_ += "\";exec sleep 1000";
    } else if (c.fault == Fault::ReadOnly) {
      readOnly_ = std::make_unique<ReadOnlyFolder>(target);
      printer_ += target.string();
    }
  }
  // The commands it started, stopped and reaped (they are the test's children).
  ~Destination() {
    if (pids_.empty()) return;
    unsetenv(kPidsVariable);
    std::ifstream pids(pids_);
    for (pid_t pid = 0; pids >> pid;) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  Destination(const Destination&) = delete;
  Destination& operator=(const Destination&) = delete;
  const std::string& Printer() const { return printer_; }
  bool Usable() const { return !readOnly_ || !readOnly_->Writable(); }

 private:
  std::string printer_;
  std::string pids_;  // where each stuck command wrote its process id
  std::unique_ptr<StuckReader> reader_;
  std::unique_ptr<ReadOnlyFolder> readOnly_;
};

// The screen's text right of the menu, its rows joined by a space: a message the prompt rows
// wrap reads whole.
std::string RightOfMenu(const std::string& screen) {
  constexpr size_t kFirstColumn = 18;
  constexpr size_t kBorderColumn = 79;
  std::string joined;
  size_t start = 0;
  for (size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string row = screen.substr(start, end - start);
    if (row.size() <= kFirstColumn) continue;
    std::string cells = row.substr(kFirstColumn, kBorderColumn - kFirstColumn);
    cells.erase(cells.find_last_not_of(' ') + 1);
    joined += cells;
    joined += ' ';
  }
  return joined;
}

// Load the design, print it, snap the screen and answer it; then name it COPY and save it.
std::string StallScript(const std::string& snapPath, const char* key) {
  std::string script = "@menu \"Load Design\" Enter\n@menu Print Right Enter\n@snap ";
  script += snapPath;
  script += " ";
  script += key;
  script += "\n@menu \"Name Design\" \"COPY\" Enter Enter Enter\n@menu \"Save Page\"\n";
  return script;
}

TEST(PrinterStall, TheScreenSaysSoAndTheDesignCanStillBeSaved) {
  for (const StallCase& c : kStallCases) {
    SCOPED_TRACE(c.label);
    testing::TempDrive folder;
    const Bytes page = c.bigPage ? BigPage() : SmallPage();
    folder.WriteFile("BIG.PG1", page);
    const std::string keys = (folder / "stall.keys").string();
    const std::string snap = (folder / "stall.txt").string();
    std::ofstream(keys) << StallScript(snap, c.keyOnScreen);
    Destination destination(c, folder);
    if (!destination.Usable()) GTEST_SKIP() << "no folder here can be made read-only";
    testing::RunHeadless(keys, folder.Path(), destination.Printer(), {"--printer-wait", kWait});
    const Bytes screen = folder.ReadFile("stall.txt");
    const std::string shown(screen.begin(), screen.end());
    EXPECT_NE(RightOfMenu(shown).find(c.said), std::string::npos) << shown;
    EXPECT_EQ(folder.ReadFile("COPY.pg1"), page);
  }
}

TEST(PrinterStall, VellomirPrintEndsWithStatusOneAndSaysWhy) {
  for (const StallCase& c : kStallCases) {
    SCOPED_TRACE(c.label);
    testing::TempDrive folder;
    folder.WriteFile("BIG.PG1", c.bigPage ? BigPage() : SmallPage());
    const std::string page = (folder / "BIG.PG1").string();
    Destination destination(c, folder);
    if (!destination.Usable()) GTEST_SKIP() << "no folder here can be made read-only";
    const std::vector<const char*> words = {"print", page.c_str(), "--printer",
                                            destination.Printer().c_str(), "--printer-wait",
                                            kWait, "--resources", VELLOMIR_RESOURCE_BUILD_DIR};
    int status = -1;
    std::string said;
    {
      testing::StderrToFile errors((folder / "stderr.txt").string());
      status = RunPrintSubcommand(int(words.size()), words.data());
      said = errors.Take();
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace vellomir
