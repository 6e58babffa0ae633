// Turning the 16 KB of video memory into the window's 640 x 200 pixels: one whole frame, as
// the window does each time the screen has changed. Aim: under 50 microseconds.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "files/screen_picture.h"

namespace vellomir {
namespace {

void BM_ConvertScreenToPixels(benchmark::State& state) {
  std::array<uint8_t, kVideoBytes> memory{};
  std::mt19937 random(5);
  for (uint8_t& byte : memory) byte = uint8_t(random());
  std::vector<uint32_t> pixels(size_t(kScreenWidthDots) * kScreenHeightLines);
  for (auto _ : state) {
    ConvertScreenToPixels(memory.data(), pixels.data(), kScreenWidthDots);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kScreenWidthBytes * kScreenHeightLines);
}
BENCHMARK(BM_ConvertScreenToPixels);

}  // namespace
}  // namespace vellomir
