// The symbol editor's work per key: one pen step (the key read, the move and the pen's dot
// painted on the canvas, which leaves the trail).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "bench_hosts.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "shell/screen.h"
#include "symbols/symbol_editor.h"

namespace vellomir {
namespace {


// Types Right and Left by turns, one per step of the benchmark, and ESC when it is done.
class PenKeys : public KeySource {
 public:
  explicit PenKeys(benchmark::State& state) : state_(state) {}
  void AwaitKey(TypeAhead& typeAhead, int64_t) override {
    if (!state_.KeepRunning()) {
      typeAhead.Push(Key{kCharEscape, kScanEscape});
      return;
    }
    typeAhead.Push(Key{0, toRight_ ? kScanRight : kScanLeft});
    toRight_ = !toRight_;
  }

 private:
  benchmark::State& state_;
  bool toRight_ = true;
};

void BM_PenStep(benchmark::State& state) {
  PenKeys keys(state);
  Display display;
  NoClock clock;
  NoPrinter printer;
  Platform platform(PlatformConfig{}, Hosts{keys, display, clock, printer});
  platform.SetVideoMode(6);
  const auto app = std::make_unique<App>(platform);
  ClearView(platform);
  SymbolEditor(*app, SymbolEditorMode::New);
}
BENCHMARK(BM_PenStep);

}  // namespace
}  // namespace vellomir
