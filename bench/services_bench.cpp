// The screen services the view and placement loops call after every step.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench_hosts.h"
#include "platform/platform.h"
#include "shell/screen.h"
#include "shell/screen_layout.h"

namespace vellomir {
namespace {

struct BenchMachine {
  NoKeys keys;
  Display display;
  NoClock clock;
  NoPrinter printer;
  Platform platform{PlatformConfig{}, Hosts{keys, display, clock, printer}};
};

void BM_ShowViewImage(benchmark::State& state) {
  BenchMachine machine;
  std::array<uint8_t, kViewImageBytes> image{};
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 31);
  for (auto _ : state) {
    ShowViewImage(machine.platform, image.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kViewImageBytes);
}
BENCHMARK(BM_ShowViewImage);

// A floating image the size of a wide symbol, put and taken away as the placement does.
void BM_BlitSpriteXor(benchmark::State& state) {
  BenchMachine machine;
  constexpr int kWidthBytes = 62;
  constexpr int kHeightLines = 128;
  std::vector<uint8_t> sprite{kWidthBytes, kHeightLines};
  for (int i = 0; i < kWidthBytes * kHeightLines; ++i) sprite.push_back(static_cast<uint8_t>(i));
  for (auto _ : state) {
    BlitSprite(machine.platform, sprite.data(), kViewTopLine, kViewLeftColumn, BlitMode::Xor);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidthBytes * kHeightLines);
}
BENCHMARK(BM_BlitSpriteXor);

}  // namespace
}  // namespace vellomir
