#include "symbols/placement.h"

#include "page/view.h"
#include "platform/platform.h"
#include "app/app.h"
#include "dots/bit_plane.h"
#include "dots/clip_span.h"
#include "shell/key_actions.h"
#include "shell/screen.h"
#include "symbols/hold_transforms.h"
#include "symbols/placement_moves.h"

namespace vellomir {
namespace {

constexpr std::string_view kTransformPrompt =
    "[F1] - Flip [F2] - Scale up [F3] - Scale down [F4] - Invert";
constexpr std::string_view kEndPrompt = "[F5] - Rotate  [RETURN] - Drop [ESC] - Abort placement";

struct PlacementRun {
  App& app;
  PlacementSpot spot;
  TurnRun turns;  // F5 after F5; any other key starts a new run
};

// The image over the view window at the spot, whatever sticks out of the window left out.
void DrawFloating(PlacementRun& run, Combine mode) {
  const HoldBuffer& hold = run.app.hold;
  if (hold.Empty()) return;
  const int width = hold.Width();
  const ClippedSpan rows = ClipSpan(run.spot.line - kViewTopLine, hold.Height(), kViewHeightLines);
  const ClippedSpan bytes = ClipSpan(run.spot.column - kViewLeftColumn, width, kViewWidthBytes);
  if (rows.count == 0 || bytes.count == 0) return;
  for (int y = rows.skip; y < rows.skip + rows.count; ++y) {
    CombineBytes(
        ScreenLineBytes(run.app.platform, run.spot.line + y) + run.spot.column + bytes.skip,
        hold.Rows() + width * y + bytes.skip, bytes.count, mode);
  }
}

// After a move or a change of size: the page again, then the image at its new place.
void Redraw(PlacementRun& run, Moved moved) {
  if (moved == Moved::Nothing) return;
  RefreshView(run.app, moved == Moved::View ? Refresh::Moved : Refresh::Plain);
  DrawFloating(run, Combine::Xor);
}

template <Moved (*move)(PlacementMotion)>
void Move(PlacementRun& run) {
  Redraw(run, move({run.app.hold, run.app.view, run.spot}));
}

// Flip and Invert keep the rectangle: the image is taken off, changed and drawn again.
template <void (*transform)(HoldBuffer&)>
void TransformInPlace(PlacementRun& run) {
  if (run.app.hold.Empty()) return;
  DrawFloating(run, Combine::Xor);
  transform(run.app.hold);
  DrawFloating(run, Combine::Xor);
}

void ScaleImageUp(PlacementRun& run) {
  HoldBuffer& hold = run.app.hold;
  if (hold.scaleFactor >= kMaxScaleFactor || !ScaleUp(hold)) return;
  hold.scaleFactor *= 2;
  Redraw(run, Moved::Image);
}

void ScaleImageDown(PlacementRun& run) {
  HoldBuffer& hold = run.app.hold;
  if (hold.scaleFactor <= 1) return;
  ScaleDown(hold);
  hold.scaleFactor /= 2;
  Redraw(run, Moved::Image);
}

void RotateImage(PlacementRun& run) {
  if (Rotate(run.app.hold, run.turns)) Redraw(run, Moved::Image);
}

constexpr auto kCoarseKeys = KeyActionsOf<PlacementRun>({
    {KeyCommand::Left, Move<MoveLeft>},
    {KeyCommand::Right, Move<MoveRight>},
    {KeyCommand::Up, Move<MoveUp>},
    {KeyCommand::Down, Move<MoveDown>},
    {KeyCommand::F1, TransformInPlace<Flip>},
    {KeyCommand::F2, ScaleImageUp},
    {KeyCommand::F3, ScaleImageDown},
    {KeyCommand::F4, TransformInPlace<Invert>},
    {KeyCommand::F5, RotateImage},
});
// Keys with a character and an arrow's scan code: the keypad's digit arrows.
constexpr auto kFineKeys = KeyActionsOf<PlacementRun>({
    {KeyCommand::Left, Move<FineLeft>},
    {KeyCommand::Right, Move<FineRight>},
    {KeyCommand::Up, Move<FineUp>},
    {KeyCommand::Down, Move<FineDown>},
});

}  // namespace

Placement PlaceHeldImage(App& app) {
  Platform& platform = app.platform;
  WritePrompt(platform, kPromptRow1, kTransformPrompt);
  WritePrompt(platform, kPromptRow2, kEndPrompt);
  PlacementRun run{app, PlacementSpot{}, TurnRun{}};
  DrawFloating(run, Combine::Xor);
  for (;;) {
    platform.FlushKeys();  // a held-down key must not queue moves behind the redraws
    const Key key = platform.ReadKey();
    if (key.character == kCharReturn) {
      DrawFloating(run, Combine::Or);
      StampHeldImage(app, run.spot.column, run.spot.line);
      app.hold.scaleFactor = 1;
      return Placement::Dropped;
    }
    if (key.character == kCharEscape) {
      RefreshView(app, Refresh::Plain);
      app.hold.scaleFactor = 1;
      return Placement::Aborted;
    }
    if (key.character != 0 || KeyCommandOf(key.scanCode) != KeyCommand::F5) run.turns = {};
    if (!DispatchKey(kCoarseKeys, key, run)) {
      DispatchKey(kFineKeys, Key{0, key.scanCode}, run);
    }
  }
}

void StampHeldImage(App& app, int column, int line) {
  const HoldBuffer& hold = app.hold;
  if (hold.Empty()) return;
  const BitPlane page(app.page.bytes.data(), kPageWidthDots, kPageHeightLines, kPageWidthBytes);
  const ConstBitPlane image(hold.Rows(), kDotsPerByte * hold.Width(), hold.Height(), hold.Width());
  CombineAt(page, app.view.h + column - kViewLeftColumn, app.view.v + line - kViewTopLine, image,
            Combine::Or);
}

}  // namespace vellomir
