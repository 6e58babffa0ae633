// A printer that goes away in the middle of a job: a FIFO whose reader reads a little and
// leaves (EPIPE, where SIGPIPE would end the process), and a full device (ENOSPC). The byte it
// did not take brings the error prompt; the program goes on and the design can still be
// saved; vellomir print says so with status 1.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "page/page_file.h"
#include "cli/options.h"
#include "cli/print_subcommand.h"
#include "cli/run_host.h"
#include "headless_run.h"
#include "stderr_to_file.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr char kErrorPrompt[] = "Fatal error, press [ESC] to abort. Any other key to continue.";
// The reader's way out when nothing comes; a passing run never waits for it.
constexpr int kReaderPatienceMillis = 60'000;
constexpr size_t kReaderTakesBytes = 100;

// A page whose only ink is its last byte, so that every band is printed: some 131,000
// bytes, more than a pipe holds, so the job is still writing when the reader leaves.
Bytes LastByteInkPage() {
  Bytes file(kPageHeaderBytes, ' ');
  const Bytes code = {0, 0, 0, 0, 0xFF, 0xFD, 0xFF};  // 65,536 zeros, 65,023 zeros, FFh
  file.insert(file.end(), code.begin(), code.end());
  return file;
}

// A FIFO in the folder, with its reader open before the program starts (so the program's
// open finds one) and a thread that takes a few bytes and then closes it.
class LeavingReader {
 public:
  explicit LeavingReader(const std::string& path) {
    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    descriptor_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    EXPECT_GE(descriptor_, 0);
    thread_ = std::thread([this] {
      pollfd wanted{descriptor_, POLLIN, 0};
      if (poll(&wanted, 1, kReaderPatienceMillis) == 1) {
        uint8_t taken[kReaderTakesBytes];
        [[maybe_unused]] const ssize_t got = read(descriptor_, taken, sizeof taken);
      }
      close(descriptor_);
    });
  }
  ~LeavingReader() { thread_.join(); }
  LeavingReader(const LeavingReader&) = delete;
  LeavingReader& operator=(const LeavingReader&) = delete;

 private:
  int descriptor_ = -1;
  std::thread thread_;
};

struct GoneCase {
  const char* label;
  const char* kind;    // the --printer form
  const char* target;  // "" for a FIFO in the folder
  int runStatus;       // of the key-script run: a file printer that failed says so at the end
};

const GoneCase kGoneCases[] = {
    {"device: FIFO whose reader leaves", "device:", "", 0},
    {"file: FIFO whose reader leaves", "file:", "", 1},
    {"device: full", "device:", "/dev/full", 0},
    {"file: full", "file:", "/dev/full", 1},
};

// Load the design, print it (the printer goes away), ESC at the prompt; then name it COPY and
// save it.
std::string GoneScript(const std::string& snapPath) {
  return "@menu \"Load Design\" Enter\n"
         "@menu Print Right Enter\n"
         "@snap " + snapPath + " Esc\n"
         "@menu \"Name Design\" \"COPY\" Enter Enter Enter\n"
         "@menu \"Save Page\"\n";
}

TEST(PrinterGone, TheMenuGoesOnWithTheErrorPromptAndTheDesignCanBeSaved) {
  for (const GoneCase& c : kGoneCases) {
    SCOPED_TRACE(c.label);
    testing::TempDrive folder;
    folder.WriteFile("BIG.PG1", LastByteInkPage());
    const std::string keys = (folder / "gone.keys").string();
    const std::string snap = (folder / "gone.txt").string();
    {
      std::ofstream(keys) << GoneScript(snap);
    }
    const std::string target = *c.target ? c.target : (folder / "printer").string();
    const std::string printer = c.kind + target;
    int status = -1;
    {
      std::unique_ptr<LeavingReader> reader;
      if (!*c.target) reader = std::make_unique<LeavingReader>(target);
      status = testing::RunHeadless(keys, folder.Path(), printer);
    }
    EXPECT_EQ(status, c.runStatus);
    const Bytes screen = folder.ReadFile("gone.txt");
    EXPECT_NE(std::string(screen.begin(), screen.end()).find(kErrorPrompt), std::string::npos);
    EXPECT_EQ(folder.ReadFile("COPY.pg1"), LastByteInkPage());
  }
}

TEST(PrinterGone, VellomirPrintEndsWithStatusOneAndSaysWhy) {
  for (const GoneCase& c : kGoneCases) {
    SCOPED_TRACE(c.label);
    testing::TempDrive folder;
    folder.WriteFile("BIG.PG1", LastByteInkPage());
    const std::string page = (folder / "BIG.PG1").string();
    const std::string target = *c.target ? c.target : (folder / "printer").string();
    const std::string printer = c.kind + target;
    int status = -1;
    std::string said;
    {
      std::unique_ptr<LeavingReader> reader;
      if (!*c.target) reader = std::make_unique<LeavingReader>(target);
      const std::vector<const char*> words = {"print", page.c_str(), "--printer",
                                              printer.c_str(), "--resources",
                                              VELLOMIR_RESOURCE_BUILD_DIR};
      testing::StderrToFile errors((folder / "stderr.txt").string());
      status = RunPrintSubcommand(int(words.size()), words.data());
      said = errors.Take();
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("the printer did not take the job"), std::string::npos) << said;
    EXPECT_NE(said.find(target), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace vellomir
