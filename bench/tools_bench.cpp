// The shapes tool's work per key at its worst, beside a plain copy of the view in the same run:
// one step of a line and of a box across the whole page (the preview taken off, the end point
// moved, the preview drawn again, the view refreshed), one step of a circle of radius 255 (the
// view refreshed and the outline drawn on the screen), and the commit of such a circle.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

#include "app/app.h"
#include "bench_hosts.h"
#include "page/view.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "shell/screen.h"
#include "tools/page_drawing.h"
#include "tools/shapes_tool.h"

namespace vellomir {
namespace {

constexpr Key kLeft{0, kScanLeft};
constexpr Key kRight{0, kScanRight};
constexpr Key kUp{0, kScanUp};
constexpr Key kDown{0, kScanDown};
constexpr Key kFineLeft{'4', kScanLeft};
constexpr Key kFineRight{'6', kScanRight};
constexpr Key kFineDown{'2', kScanDown};

// Types the keys that set the tool up first (not timed: the benchmark's clock starts with its
// first step), then one of two keys by turns for each step, and ESC once the steps are done.
class ScriptedSteps : public KeySource {
 public:
  ScriptedSteps(benchmark::State& state, std::deque<Key> preamble, Key there, Key back)
      : state_(state), preamble_(std::move(preamble)), there_(there), back_(back) {}
  void AwaitKey(TypeAhead& typeAhead, int64_t) override {
    if (!preamble_.empty()) {
      typeAhead.Push(preamble_.front());
      preamble_.pop_front();
    } else if (finished_ || !state_.KeepRunning()) {
      finished_ = true;  // ESC for each loop left, without asking the state again
      typeAhead.Push(Key{kCharEscape, kScanEscape});
    } else {
      typeAhead.Push(toThere_ ? there_ : back_);
      toThere_ = !toThere_;
    }
  }

 private:
  benchmark::State& state_;
  std::deque<Key> preamble_;
  Key there_;
  Key back_;
  bool toThere_ = true;
  bool finished_ = false;
};

void Repeat(std::deque<Key>& keys, Key key, int count) {
  for (int i = 0; i < count; ++i) keys.push_back(key);
}

struct Machine {
  explicit Machine(KeySource& keys)
      : platform(PlatformConfig{}, Hosts{keys, display, clock, printer}) {
    platform.SetVideoMode(6);
    app = std::make_unique<App>(platform);
    for (int i = 0; i < kPageBytes; ++i) app->page.bytes[i] = static_cast<uint8_t>(i * 13);
  }
  Display display;
  NoClock clock;
  NoPrinter printer;
  Platform platform;
  std::unique_ptr<App> app;
};

// The cross to the page's top-left corner (its hot spot over page dot (3, 3)), then the shape.
std::deque<Key> FromTopLeft(Key shape) {
  std::deque<Key> keys;
  Repeat(keys, kLeft, 31);
  Repeat(keys, kFineLeft, 3);
  Repeat(keys, kUp, 10);
  keys.push_back(Key{0, shape.scanCode});
  return keys;
}

// The end point to the page's bottom-right dot (959, 1087), the view scrolling with it.
std::deque<Key> ToBottomRight(std::deque<Key> keys) {
  Repeat(keys, kRight, 130);
  Repeat(keys, kFineRight, 8);
  Repeat(keys, kDown, 150);
  Repeat(keys, kFineDown, 8);
  return keys;
}

void RunShapes(benchmark::State& state, std::deque<Key> preamble, Key there, Key back) {
  ScriptedSteps keys(state, std::move(preamble), there, back);
  Machine machine(keys);
  ShapesCommand(*machine.app);
  // Where the setting-up keys left the view, to see that they reached the page's corner.
  state.counters["h"] = machine.app->view.h;
  state.counters["v"] = machine.app->view.v;
}

void BM_ViewCopy(benchmark::State& state) {
  NoKeys keys;
  Machine machine(keys);
  for (auto _ : state) {
    RefreshView(*machine.app, Refresh::Plain);
    benchmark::ClobberMemory();
  }
}

// From (3, 3) to (959, 1087) and back by a dot: 1,085 lines long, drawn twice a step.
void BM_LineStep_FullPage(benchmark::State& state) {
  RunShapes(state, ToBottomRight(FromTopLeft(Key{0, kScanF1})), kFineLeft, kFineRight);
}

// The box over the whole page: four edges of up to 1,085 dots, drawn twice a step.
void BM_BoxStep_FullPage(benchmark::State& state) {
  RunShapes(state, ToBottomRight(FromTopLeft(Key{0, kScanF2})), kFineLeft, kFineRight);
}

// Radius 254 and 255 by turns around the cross at its start.
void BM_CircleStep_Radius255(benchmark::State& state) {
  std::deque<Key> keys{Key{0, kScanF3}};
  Repeat(keys, kFineRight, 253);
  RunShapes(state, keys, kFineLeft, kFineRight);
}

// The commit: the whole outline of radius 255 into the page, at the page's middle.
void BM_PageEllipse_Radius255(benchmark::State& state) {
  NoKeys keys;
  Machine machine(keys);
  const EllipseParams circle{480, 544, 255, PlotMode::Set, 1000};
  for (auto _ : state) {
    DrawPageEllipse(machine.app->page, circle);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_ViewCopy);
BENCHMARK(BM_LineStep_FullPage);
BENCHMARK(BM_BoxStep_FullPage);
BENCHMARK(BM_CircleStep_Radius255);
BENCHMARK(BM_PageEllipse_Radius255);

}  // namespace
}  // namespace vellomir
