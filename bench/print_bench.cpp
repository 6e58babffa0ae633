// Printing a full page: the page turned into its bands of dot columns (the SSE2 form and the
// plain one), side by side with a plain copy of the same 130,560 bytes; the whole print job through the platform; and the
// virtual printer turning the job's bytes into its sheet.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "app/app.h"
#include "bench_hosts.h"
#include "printers/virtual_printer.h"
#include "print/band_columns.h"
#include "print/band_columns_plain.h"
#include "print/print_job.h"

namespace vellomir {
namespace {

// Every byte of the page inked at random: no blank square to skip.
std::unique_ptr<PageBuffer> FullPage() {
  auto page = std::make_unique<PageBuffer>();
  std::mt19937 random(3);
  for (uint8_t& byte : page->bytes) byte = uint8_t(random() | 1);
  return page;
}

void BM_CopyPage(benchmark::State& state) {
  const auto page = FullPage();
  std::vector<uint8_t> copy(kPageBytes);
  for (auto _ : state) {
    std::memcpy(copy.data(), page->bytes.data(), kPageBytes);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageBytes);
}
BENCHMARK(BM_CopyPage);

using BandForm = void (*)(const PageBuffer&, int, std::span<uint8_t, kBandColumns>);

void RunBandColumns(benchmark::State& state, BandForm form) {
  const auto page = FullPage();
  std::vector<uint8_t> stream(kPageBytes);
  for (auto _ : state) {
    for (int band = 0; band < kPageBands; ++band) {
      form(*page, band, std::span<uint8_t, kBandColumns>(stream.data() + kBandColumns * band,
                                                         kBandColumns));
    }
    benchmark::DoNotOptimize(stream.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageBytes);
}

void BM_BandColumns_FullPage(benchmark::State& state) {
  RunBandColumns(state, BandColumns);
}
BENCHMARK(BM_BandColumns_FullPage);

void BM_BandColumnsPlain_FullPage(benchmark::State& state) {
  RunBandColumns(state, BandColumnsPlain);
}
BENCHMARK(BM_BandColumnsPlain_FullPage);

// The bytes the printer takes, kept for the virtual printer's bench; a block at a time, as the
// host's printers take them.
class CapturingPrinter : public PrinterSink {
 public:
  uint8_t Initialise() override { return kPrinterSelected; }
  uint8_t Send(uint8_t byte) override { return SendBlock(&byte, 1).status; }
  PrinterTaken SendBlock(const uint8_t* block, size_t count) override {
    if (capture) bytes.insert(bytes.end(), block, block + count);
    return {count, kPrinterSelected};
  }
  bool capture = false;
  std::vector<uint8_t> bytes;
};

struct PrintMachine {
  NoKeys keys;
  Display display;
  NoClock clock;
  CapturingPrinter printer;
  Platform platform{PlatformConfig{}, Hosts{keys, display, clock, printer}};
  std::unique_ptr<App> app = std::make_unique<App>(platform);
  PrintMachine() {
    app->page = *FullPage();
    // Record 0 of the table: the IBM dialect.
    const uint8_t record[] = {0x1B, 0x4C, 0xC0, 0x03, 0,    0, 0, 0,
                              0x1B, 0x41, 0x08, 0x1B, 0x32, 0, 0, 0,
                              0x1B, 0x41, 0x0C, 0x1B, 0x32, 0, 0, 0};
    std::memcpy(app->printer.bytes.data(), record, sizeof record);
  }
};

void BM_PrintJob_FullPage(benchmark::State& state) {
  PrintMachine machine;
  for (auto _ : state) {
    RunPrintJob(*machine.app);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageBytes);
}
BENCHMARK(BM_PrintJob_FullPage);

// Aim: under 20 ms and 16 MB a page.
void BM_VirtualPrinter_FullPage(benchmark::State& state) {
  PrintMachine machine;
  machine.printer.capture = true;
  RunPrintJob(*machine.app);
  const std::vector<uint8_t>& stream = machine.printer.bytes;
  auto sheet = std::make_unique<VirtualPrinter>();
  for (auto _ : state) {
    sheet->Reset();
    sheet->Take(stream.data(), stream.size());
    benchmark::DoNotOptimize(sheet->Row(0));
  }
  state.counters["sheetMB"] =
      double(sheet->RowsMade()) * VirtualPrinter::kRowBytes / (1024.0 * 1024.0);
  state.counters["heightPixels"] = sheet->HeightPixels();
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(BM_VirtualPrinter_FullPage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellomir
