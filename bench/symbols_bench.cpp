// The placement's work per key: one step (the key read, the move, the view refresh and the
// floating image), and each transform of the held image.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>

#include "app/app.h"
#include "bench_hosts.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "shell/screen.h"
#include "symbols/hold_transforms.h"
#include "symbols/placement.h"

namespace vellomir {
namespace {


// Types a key to the right and one to the left by turns, one per step of the benchmark, and
// ESC when it is done, so that the placement loop runs exactly as many steps as the benchmark
// asks for.
class SteppingKeys : public KeySource {
 public:
  SteppingKeys(benchmark::State& state, Key right, Key left)
      : state_(state), right_(right), left_(left) {}
  void AwaitKey(TypeAhead& typeAhead, int64_t) override {
    if (!state_.KeepRunning()) {
      typeAhead.Push(Key{kCharEscape, kScanEscape});
      return;
    }
    typeAhead.Push(toRight_ ? right_ : left_);
    toRight_ = !toRight_;
  }

 private:
  benchmark::State& state_;
  Key right_;
  Key left_;
  bool toRight_ = true;
};

// A wide image of full view height: a 60-byte symbol and its blank column, 61 x 128.
constexpr int kWideBytes = 61;
constexpr int kTallLines = 128;

void FillHold(HoldBuffer& hold, int widthBytes, int heightLines) {
  hold.SetSize(static_cast<uint8_t>(widthBytes), static_cast<uint8_t>(heightLines));
  for (int i = 0; i < widthBytes * heightLines; ++i) hold.Rows()[i] = static_cast<uint8_t>(i * 37);
  hold.dotShift = 0;
  hold.scaleFactor = 1;
}

void RunPlacement(benchmark::State& state, Key right, Key left) {
  SteppingKeys keys(state, right, left);
  Display display;
  NoClock clock;
  NoPrinter printer;
  Platform platform(PlatformConfig{}, Hosts{keys, display, clock, printer});
  platform.SetVideoMode(6);
  const auto app = std::make_unique<App>(platform);
  for (int i = 0; i < kPageBytes; ++i) app->page.bytes[i] = static_cast<uint8_t>(i * 13);
  FillHold(app->hold, kWideBytes, kTallLines);
  PlaceHeldImage(*app);
}

// Right and Left: the image moves a byte, the view is recopied and the image drawn over it.
void BM_PlacementStep(benchmark::State& state) {
  RunPlacement(state, Key{0, kScanRight}, Key{0, kScanLeft});
}
// The keypad's 6 and 4: the content shifts a dot inside the image as well.
void BM_PlacementFineStep(benchmark::State& state) {
  RunPlacement(state, Key{'6', kScanRight}, Key{'4', kScanLeft});
}
BENCHMARK(BM_PlacementStep);
BENCHMARK(BM_PlacementFineStep);

struct HoldBench {
  NoKeys keys;
  Display display;
  NoClock clock;
  NoPrinter printer;
  HoldBuffer hold;
};

// Transforms that keep the size run on the same image again and again.
template <void (*transform)(HoldBuffer&)>
void BM_Keeping(benchmark::State& state) {
  auto bench = std::make_unique<HoldBench>();
  FillHold(bench->hold, kWideBytes, kTallLines);
  for (auto _ : state) {
    transform(bench->hold);
    benchmark::ClobberMemory();
  }
}
void ShiftRightOne(HoldBuffer& hold) {
  ShiftRight(hold, 1);
}
void ShiftLeftSeven(HoldBuffer& hold) {
  ShiftLeft(hold, 7);
}
BENCHMARK(BM_Keeping<Flip>)->Name("BM_Flip_61x128");
BENCHMARK(BM_Keeping<Invert>)->Name("BM_Invert_61x128");
BENCHMARK(BM_Keeping<ShiftRightOne>)->Name("BM_ShiftRight1_61x128");
BENCHMARK(BM_Keeping<ShiftLeftSeven>)->Name("BM_ShiftLeft7_61x128");

// Transforms that change the size start each round from a copy of the original image; the
// copy alone is measured as the baseline.
void CopyBack(HoldBuffer& hold, const std::array<uint8_t, kHoldStorageBytes>& original) {
  std::memcpy(hold.storage.data(), original.data(), original.size());
}

void RunResizing(benchmark::State& state, bool (*transform)(HoldBuffer&), int widthBytes,
                 int heightLines) {
  auto bench = std::make_unique<HoldBench>();
  FillHold(bench->hold, widthBytes, heightLines);
  const std::array<uint8_t, kHoldStorageBytes> original = bench->hold.storage;
  for (auto _ : state) {
    CopyBack(bench->hold, original);
    benchmark::DoNotOptimize(transform(bench->hold));
    benchmark::ClobberMemory();
  }
}

bool CopyOnly(HoldBuffer&) {
  return true;
}
bool HalveSize(HoldBuffer& hold) {
  ScaleDown(hold);
  return true;
}
bool TurnOnce(HoldBuffer& hold) {
  TurnRun run;
  return Rotate(hold, run);
}

void BM_CopyBaseline_61x128(benchmark::State& state) {
  RunResizing(state, CopyOnly, kWideBytes, kTallLines);
}
void BM_ScaleDown_61x128(benchmark::State& state) {
  RunResizing(state, HalveSize, kWideBytes, kTallLines);
}
// The largest images these accept: 31 x 63 doubles to 62 x 126; 31 x 128 turns to 17 x 248
// (16 bytes and a blank column).
void BM_ScaleUp_31x63(benchmark::State& state) {
  RunResizing(state, ScaleUp, 31, 63);
}
void BM_Rotate_31x128(benchmark::State& state) {
  RunResizing(state, TurnOnce, 31, 128);
}
// A 61 x 128 image is refused by both: the check alone.
void BM_ScaleUpRefused_61x128(benchmark::State& state) {
  RunResizing(state, ScaleUp, kWideBytes, kTallLines);
}
void BM_RotateRefused_61x128(benchmark::State& state) {
  RunResizing(state, TurnOnce, kWideBytes, kTallLines);
}
BENCHMARK(BM_CopyBaseline_61x128);
BENCHMARK(BM_ScaleDown_61x128);
BENCHMARK(BM_ScaleUp_31x63);
BENCHMARK(BM_Rotate_31x128);
BENCHMARK(BM_ScaleUpRefused_61x128);
BENCHMARK(BM_RotateRefused_61x128);

}  // namespace
}  // namespace vellomir
