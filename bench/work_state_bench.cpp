// The page digest behind "page modified", taken when the start-up watches the page, at each
// save or load and at each question a close asks: against a copy of the page, the cheapest
// way of keeping what it was.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/work_state.h"

namespace vellomir {
namespace {

constexpr size_t kPageBytes = 130'560;  // 960 x 1,088 dots

std::vector<uint8_t> InkedPage() {
  std::vector<uint8_t> page(kPageBytes);
  for (size_t i = 0; i < page.size(); ++i) page[i] = uint8_t(i * 37);
  return page;
}

void BM_PageModified(benchmark::State& state) {
  std::vector<uint8_t> page = InkedPage();
  WorkState work;
  work.WatchPage(page.data(), page.size());
  for (auto _ : state) benchmark::DoNotOptimize(work.PageModified());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPageBytes));
}
BENCHMARK(BM_PageModified);

void BM_PageCopy(benchmark::State& state) {
  std::vector<uint8_t> page = InkedPage();
  std::vector<uint8_t> copy(kPageBytes);
  for (auto _ : state) {
    std::memcpy(copy.data(), page.data(), kPageBytes);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPageBytes));
}
BENCHMARK(BM_PageCopy);

}  // namespace
}  // namespace vellomir
