#include "symbols/template_placement.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "app/app.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "shell/key_actions.h"
#include "shell/screen.h"
#include "symbols/hold_transforms.h"
#include "symbols/template.h"

namespace vellomir {
namespace {

constexpr std::string_view kTransformPrompt =
    "[F1] - Flip [F2] - Scale up [F3] - Scale down [F4] - Invert";
constexpr std::string_view kAbortPrompt = "Press [ESC] to abort placement and return to editing.";
constexpr int kPastViewColumn = kViewRightColumn + 1;  // 79
constexpr int kPastViewLine = kViewBottomLine + 1;     // 144

// `spot` is in screen terms, a byte column and a line. The flags record odd or even: three flips
// leave `flipped` set and need one to undo.
struct Run {
  App& app;
  PlacementSpot spot;
  bool flipped = false;
  bool inverted = false;
};

void Draw(Run& run, BlitMode mode) {
  const HoldBuffer& hold = run.app.hold;
  if (hold.Empty()) return;
  BlitSprite(run.app.platform, hold.storage.data(), run.spot.line, run.spot.column, mode);
}

// The whole image inside the view window, moved left and up only as far as needed.
void PullInside(Run& run) {
  const HoldBuffer& hold = run.app.hold;
  // The left and top limits are applied last and so win. An image 10 bytes wide starting at column
  // 75 moves to 79 - 10 = 69.
  run.spot.column =
      std::max(kViewLeftColumn, std::min(run.spot.column, kPastViewColumn - hold.Width()));
  run.spot.line = std::max(kViewTopLine, std::min(run.spot.line, kPastViewLine - hold.Height()));
}

template <int dColumns, int dLines>
void Move(Run& run) {
  const HoldBuffer& hold = run.app.hold;
  const int column = run.spot.column + dColumns;
  const int line = run.spot.line + dLines;
  // Tested before anything is erased, so a refused move leaves the screen alone. With width 10 at
  // column 69, a step right would end at 80, past 79.
  if (column < kViewLeftColumn || column + hold.Width() > kPastViewColumn || line < kViewTopLine ||
      line + hold.Height() > kPastViewLine) {
    return;
  }
  Draw(run, BlitMode::Xor);
  run.spot = {column, line};
  Draw(run, BlitMode::Xor);
}

void FlipImage(Run& run) {
  Draw(run, BlitMode::Xor);
  Flip(run.app.hold);
  run.flipped = !run.flipped;
  Draw(run, BlitMode::Xor);
}

void InvertImage(Run& run) {
  Draw(run, BlitMode::Xor);
  Invert(run.app.hold);
  run.inverted = !run.inverted;
  Draw(run, BlitMode::Xor);
}

// A symbol inside the symbol limit lies inside the view window wherever the placement is, and
// fits the hold buffer, so the limit is the one test a transform's result must pass.
static_assert(kSymbolMaxWidthBytes <= kViewWidthBytes &&
              kSymbolMaxHeightLines <= kViewHeightLines &&
              FitsHoldBuffer(kSymbolMaxWidthBytes, kSymbolMaxHeightLines));

// A doubling past the limit is refused with the bell: the entry it would record could not be
// drawn on the canvas again. (Flip and Invert keep the size, and Scale down only shrinks, so an
// image that starts inside the limit stays inside it.) Past three doublings F2 does nothing, as
// in the page's placement.
void ScaleImageUp(Run& run) {
  HoldBuffer& hold = run.app.hold;
  if (hold.scaleFactor >= kMaxScaleFactor) return;
  if (!KeepsSymbolLimit(2 * hold.Width(), 2 * hold.Height())) {
    run.app.platform.WriteCharacter(kCharBell);
    return;
  }
  Draw(run, BlitMode::Xor);
  if (ScaleUp(hold)) hold.scaleFactor *= 2;
  PullInside(run);
  Draw(run, BlitMode::Xor);
}

void ScaleImageDown(Run& run) {
  HoldBuffer& hold = run.app.hold;
  // Halving only takes back a doubling; the image never becomes smaller than it came. The smaller
  // image keeps its corner, so it needs no pulling inside.
  if (hold.scaleFactor <= 1) return;
  Draw(run, BlitMode::Xor);
  ScaleDown(hold);
  hold.scaleFactor /= 2;
  Draw(run, BlitMode::Xor);
}

constexpr auto kPlacementKeys = KeyActionsOf<Run>({
    {KeyCommand::Left, Move<-1, 0>},
    {KeyCommand::Right, Move<1, 0>},
    {KeyCommand::Up, Move<0, -1>},
    {KeyCommand::Down, Move<0, 1>},
    {KeyCommand::F1, FlipImage},
    {KeyCommand::F2, ScaleImageUp},
    {KeyCommand::F3, ScaleImageDown},
    {KeyCommand::F4, InvertImage},
});

bool IsArrowScan(uint8_t scanCode) {
  return scanCode == kScanLeft || scanCode == kScanRight || scanCode == kScanUp ||
         scanCode == kScanDown;
}

// Scaling down undoes the doublings exactly; flips and turns undo themselves.
void UndoTransforms(Run& run) {
  HoldBuffer& hold = run.app.hold;
  while (hold.scaleFactor > 1) {
    ScaleDown(hold);
    hold.scaleFactor /= 2;
  }
  if (run.flipped) Flip(hold);
  if (run.inverted) Invert(hold);
}

}  // namespace

TemplatePlacement PlaceInTemplate(App& app, PlacementSpot start, int slot) {
  Platform& platform = app.platform;
  WritePrompt(platform, kPromptRow1, kTransformPrompt);
  WritePrompt(platform, kPromptRow2, kAbortPrompt);
  BlankPrompt(platform, kPromptRow3);
  // Finished symbols keep the symbol limit (the canvas and the blank column); an image past
  // it is not placed, so no transform can start from one and no entry past it is recorded.
  const HoldBuffer& held = app.hold;
  if (held.Empty() || !KeepsSymbolLimit(held.Width(), held.Height())) {
    return TemplatePlacement::Aborted;
  }
  Run run{app, start};
  PullInside(run);
  Draw(run, BlitMode::Xor);
  for (;;) {
    platform.FlushKeys();
    const Key key = platform.ReadKey();
    if (key.character == kCharReturn) {
      Draw(run, BlitMode::Copy);
      const HoldBuffer& hold = app.hold;
      app.activeTemplate.SetEntry(
          slot, Symbol{static_cast<uint8_t>(run.spot.column), static_cast<uint8_t>(run.spot.line),
                       hold.Width(), hold.Height()});
      KeepViewAsPicture(app);
      app.hold.scaleFactor = 1;
      return TemplatePlacement::Placed;
    }
    if (key.character == kCharEscape) {
      UndoTransforms(run);
      return TemplatePlacement::Aborted;
    }
    DispatchKey(kPlacementKeys, IsArrowScan(key.scanCode) ? Key{0, key.scanCode} : key, run);
  }
}

void KeepViewAsPicture(App& app) {
  uint8_t* picture = app.activeTemplate.Picture();
  for (int k = 0; k < kViewHeightLines; ++k) {
    std::memcpy(picture + kViewWidthBytes * k,
                ScreenLineBytes(app.platform, kViewTopLine + k) + kViewLeftColumn, kViewWidthBytes);
  }
}

}  // namespace vellomir
