// The start-up to the main menu with delay units of no time: the resources read, the title
// drawn, the main screen built, up to the menu's first wait for a key. The web page's figure
// for the same start-up is measured in the browser by web_bench.mjs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/program.h"
#include "bench_hosts.h"
#include "platform/charset.h"
#include "platform/platform.h"

namespace vellomir {
namespace {

constexpr int kMenuPromptRow = 19;
constexpr int kScreenColumns = 80;
constexpr char kMenuPrompt[] = "Use arrow keys to position pointer";

// Ends the run at the first wait for a key, and tells whether the main menu's prompt is shown.
class FirstWait : public KeySource {
 public:
  explicit FirstWait(const Platform*& platform) : platform_(platform) {}
  void AwaitKey(TypeAhead&, int64_t) override {
    std::string row;
    for (int column = 0; column < kScreenColumns; ++column) {
      row += static_cast<char>(ReadTextCell(platform_->VideoMemory(), kMenuPromptRow, column));
    }
    atMenu = row.find(kMenuPrompt) != std::string::npos;
    throw HostStop{};
  }
  bool atMenu = false;

 private:
  const Platform*& platform_;
};

void BM_StartUpToMainMenu(benchmark::State& state) {
  const std::filesystem::path drive = std::filesystem::temp_directory_path() / "vellomir-bench";
  std::filesystem::create_directories(drive);
  PlatformConfig config;
  config.driveFolders[config.startDrive] = drive.string();
  config.resourceFolder = VELLOMIR_RESOURCE_BUILD_DIR;
  for (auto _ : state) {
    const Platform* running = nullptr;
    FirstWait keys(running);
    Display display;
    NoClock clock;
    NoPrinter printer;
    Platform platform(config, Hosts{keys, display, clock, printer});
    running = &platform;
    try {
      RunProgram(platform);
    } catch (const HostStop&) {
    }
    if (!keys.atMenu) {
      state.SkipWithError("the start-up did not reach the main menu");
      break;
    }
  }
}
BENCHMARK(BM_StartUpToMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellomir
