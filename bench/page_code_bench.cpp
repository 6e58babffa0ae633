// The run-length code of a page against a plain copy of the same 130,560 bytes: encoding
// through the save's chunk size, decoding in the load's pieces.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "design/design_state.h"
#include "design/page_code.h"

namespace vellomir {
namespace {

// A page as a design holds it: a frame, three pictures, and lines of text between them.
std::unique_ptr<PageBuffer> RealisticPage() {
  auto page = std::make_unique<PageBuffer>();
  std::mt19937 random(2024);
  for (int x = 2; x < kPageWidthBytes - 2; ++x) {
    page->Line(8)[x] = page->Line(9)[x] = 0xFF;
    page->Line(kPageHeightLines - 10)[x] = page->Line(kPageHeightLines - 9)[x] = 0xFF;
  }
  for (int y = 10; y < kPageHeightLines - 10; ++y) {
    page->Line(y)[2] = 0xC0;
    page->Line(y)[kPageWidthBytes - 3] = 0x03;
  }
  const int pictureTops[] = {40, 420, 800};
  for (int top : pictureTops) {
    for (int y = top; y < top + 160; ++y) {
      for (int x = 10; x < 40; ++x) {
        if (random() % 8 != 0) page->Line(y)[x] = uint8_t(random() | 1);
      }
    }
  }
  for (int y = 40; y < kPageHeightLines - 40; ++y) {
    if (y % 24 >= 14) continue;  // between lines of text
    for (int x = 46; x < kPageWidthBytes - 8; ++x) {
      // Characters two bytes wide with a blank byte between words now and then.
      if (x % 11 == 0 || random() % 5 == 0) continue;
      page->Line(y)[x] = uint8_t(random() | 0x10);
    }
  }
  return page;
}

std::unique_ptr<PageBuffer> BlankPage() {
  return std::make_unique<PageBuffer>();
}

// Every zero byte alone between two inked ones: the longest code there is.
std::unique_ptr<PageBuffer> WorstCasePage() {
  auto page = std::make_unique<PageBuffer>();
  for (int i = 1; i < kPageBytes; i += 2) page->bytes[i] = 0x81;
  return page;
}

using PageMaker = std::unique_ptr<PageBuffer> (*)();

std::vector<uint8_t> CodeOf(const PageBuffer& page) {
  std::vector<uint8_t> code;
  std::vector<uint8_t> chunk(kPageFileChunkBytes);
  PageEncoder encoder;
  while (!encoder.Done()) {
    const size_t written = EncodePage(page, encoder, chunk.data(), chunk.size());
    code.insert(code.end(), chunk.begin(), chunk.begin() + written);
  }
  return code;
}

void BM_CopyPage(benchmark::State& state) {
  auto from = RealisticPage();
  auto to = BlankPage();
  for (auto _ : state) {
    std::memcpy(to->bytes.data(), from->bytes.data(), kPageBytes);
    benchmark::DoNotOptimize(to->bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageBytes);
}

void BM_Encode(benchmark::State& state, PageMaker makePage) {
  auto page = makePage();
  std::vector<uint8_t> chunk(kPageFileChunkBytes);
  for (auto _ : state) {
    PageEncoder encoder;
    while (!encoder.Done()) {
      benchmark::DoNotOptimize(EncodePage(*page, encoder, chunk.data(), chunk.size()));
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageBytes);
  state.counters["codeBytes"] = double(CodeOf(*page).size());
}

void BM_Decode(benchmark::State& state, PageMaker makePage) {
  const std::vector<uint8_t> code = CodeOf(*makePage());
  auto page = BlankPage();
  for (auto _ : state) {
    PageDecoder decoder;
    for (size_t at = 0; at < code.size(); at += kPageFileChunkBytes) {
      DecodePage(code.data() + at, std::min(size_t(kPageFileChunkBytes), code.size() - at), decoder,
                 *page);
    }
    benchmark::DoNotOptimize(page->bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageBytes);
}

BENCHMARK(BM_CopyPage);
BENCHMARK_CAPTURE(BM_Encode, Realistic, RealisticPage);
BENCHMARK_CAPTURE(BM_Decode, Realistic, RealisticPage);
BENCHMARK_CAPTURE(BM_Encode, Blank, BlankPage);
BENCHMARK_CAPTURE(BM_Decode, Blank, BlankPage);
BENCHMARK_CAPTURE(BM_Encode, WorstCase, WorstCasePage);
BENCHMARK_CAPTURE(BM_Decode, WorstCase, WorstCasePage);

}  // namespace
}  // namespace vellomir
