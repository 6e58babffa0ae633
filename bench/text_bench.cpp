// The text tool's work per typed character: the glyph set into the page and the view
// recopied. Aim: under 5 us.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/app.h"
#include "bench_hosts.h"
#include "fonts/font_layout.h"
#include "keys/pc_keys.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "shell/screen.h"
#include "tools/text_tool.h"

namespace vellomir {
namespace {

const Key kTypedM = *TypedCharacterKey('M');

// "M" and Backspace by turns, one per step, then ESC: each sets one glyph (Backspace sets the
// blank over the "M") and recopies the view.
class TypingKeys : public KeySource {
 public:
  explicit TypingKeys(benchmark::State& state) : state_(state) {}
  void AwaitKey(TypeAhead& typeAhead, int64_t) override {
    if (!state_.KeepRunning()) {
      typeAhead.Push(Key{kCharEscape, kScanEscape});
      return;
    }
    typeAhead.Push(typeM_ ? kTypedM : Key{kCharBackspace, kScanBackspace});
    typeM_ = !typeM_;
  }

 private:
  benchmark::State& state_;
  bool typeM_ = true;
};

// A 24 x 29 cell, the size of DejaVu Sans Bold at 24 lines, with an "M" of full rows.
void MakeFont(ActiveFont& font) {
  constexpr int kHSize = 24;
  constexpr int kVSize = 29;
  MakeNewFont(font.buffer.data(), kHSize, kVSize);
  const MutableFontView view(font.buffer.data());
  const GlyphRow cell = CellMaskFor(kHSize);
  for (int r = 0; r < kVSize; ++r) {
    std::copy(cell.begin(), cell.end(), view.GlyphRows('M') + kGlyphRowBytes * r);
  }
  view.Advance('M') = 27;
}

void BM_TypeOneCharacter(benchmark::State& state) {
  TypingKeys keys(state);
  Display display;
  NoClock clock;
  NoPrinter printer;
  Platform platform(PlatformConfig{}, Hosts{keys, display, clock, printer});
  platform.SetVideoMode(6);
  const auto app = std::make_unique<App>(platform);
  for (int i = 0; i < kPageBytes; ++i) app->page.bytes[i] = static_cast<uint8_t>(i * 13);
  app->view.h = 3;  // the cursor's cell starts 3 dots into a byte: shifted rows
  MakeFont(app->font);
  TextToolCommand(*app);
}
BENCHMARK(BM_TypeOneCharacter);

}  // namespace
}  // namespace vellomir
