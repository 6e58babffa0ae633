/*
 * Builds a complete headless program around one input and drives it with scripted keys. Files go
 * onto the drive and keys into the queue first; a run then lasts until the code returns or a wait
 * finds no keys left, which arrives as a HostStop exception and counts as a normal end. All
 * machines in a process share one drive folder, so only one may be in use at a time.
 */
#include "fuzz_machine.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/app.h"
#include "app/menu_table.h"
#include "app/program.h"
#include "app/startup.h"
#include "keys/key_script.h"
#include "platform/charset.h"

namespace vellomir::fuzz {
namespace {

// The process's drive folder, removed when the process ends.
class DriveFolder {
 public:
  DriveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vellomir-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string, which
    // afterwards holds the real path.
    if (!mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~DriveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Only the contents go; the folder stays, so references to its path remain valid.
  const std::filesystem::path& Emptied() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      std::filesystem::remove_all(entry.path());
    }
    return path_;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& EmptyDrive() {
  // Made on the first call and removed at normal exit; an abort skips the destructor and leaves
  // the folder behind.
  static const DriveFolder folder;
  return folder.Emptied();
}

FuzzMachine::FuzzMachine()
    : drive_(EmptyDrive()),
      keys_(std::make_unique<HeadlessKeys>(KeyScript{}, std::string())),
      menu_{kMenuRowNames} {
  PlatformConfig config;
  // Index 2 is drive C:, counting from A: as 0.
  config.driveFolders[2] = drive_.string();
  config.resourceFolder = VELLOMIR_RESOURCE_BUILD_DIR;
  platform_ = std::make_unique<Platform>(config, Hosts{*keys_, display_, clock_, printer_});
  // The platform needs the keys to be built and the keys need its video memory, hence this second
  // step.
  keys_->AttachScreen(platform_->VideoMemory());
}

FuzzMachine::~FuzzMachine() = default;

App& FuzzMachine::app() {
  // Made on first use, then kept, so a harness can inspect the state a command left.
  if (!app_) app_ = std::make_unique<App>(*platform_);
  return *app_;
}

void FuzzMachine::PutFile(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream out(drive_ / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

void FuzzMachine::Type(std::string_view script) {
  KeyScript steps;
  std::string error;
  // Passing menu_ carries the bar's position from one script to the next.
  if (!ParseKeyScript(script, "harness", steps, error, &menu_)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::abort();
  }
  keys_->Player().Append(steps);
}

void FuzzMachine::Run(const std::function<void(App&)>& command) {
  App& application = app();
  try {
    command(application);
  } catch (const HostStop&) {
    // The keys ran out at a wait.
  }
  ShowScreen();
}

void FuzzMachine::RunProgram() {
  try {
    // Qualified, because the member of the same name would hide the free function.
    vellomir::RunProgram(*platform_);
  } catch (const HostStop&) {
  }
  ShowScreen();
}

void FuzzMachine::RunStarted(const std::function<void(App&)>& command) {
  Run([&](App& application) {
    // A failed start skips the command, yet Run still shows the screen.
    if (StartUp(application) == Start::Ready) command(application);
  });
}

void FuzzMachine::ShowScreen() const {
  if (!std::getenv("VELLOMIR_FUZZ_SHOW")) return;
  for (int row = 0; row < kTextRows; ++row) {
    std::string text;
    for (int column = 0; column < kTextColumns; ++column) {
      const int character = ReadTextCell(platform_->VideoMemory(), row, column);
      text += character < 0 ? '?' : static_cast<char>(character);
    }
    std::fprintf(stderr, "%2d|%s|\n", row, text.c_str());
  }
  std::fprintf(stderr, "printer bytes: %zu\n", printer_.bytes.size());
}

}  // namespace vellomir::fuzz
