#include "tools/shapes_tool.h"

#include <array>
#include <optional>
#include <string_view>

#include "app/app.h"
#include "page/view.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "shell/screen.h"
#include "tools/page_drawing.h"
#include "tools/shape_moves.h"

namespace vellomir {
namespace {

constexpr std::string_view kPositionPrompt =
    "Position icon. [F1] = line  [F2] = box  [F3] = circle";
constexpr std::string_view kExitPrompt = "Press [ESC] to exit.";
constexpr std::string_view kLinePrompt =
    "Use arrows to extend line. Press [RETURN] to complete it.";
constexpr std::string_view kBoxPrompt = "Use arrows to extend box. Press [RETURN] to complete it.";
constexpr std::string_view kDiameterPrompt =
    "Use Right / Left arrows to increase and decrease diameter";
constexpr std::string_view kAspectPrompt = "Use Up / Down arrows to increase and decrease aspect";

// From this radius a coarse Left is refused (2 - 5 is below its bound) and a fine one gives 1.
constexpr uint16_t kStartRadius = 2;
constexpr uint16_t kStartAspect = 598;

constexpr int kCrossLines = 7;
// The highest bit is the leftmost dot, so 0x10 is dot 3 and the full bar is row 3: they meet at
// (3, 3), which must agree with kCrossHotSpotOffset.
constexpr std::array<uint8_t, kCrossLines> kCrossRows = {0x10, 0x10, 0x10, 0xFE, 0x10, 0x10, 0x10};

// The keys the tool knows: first by scan code, then RETURN and ESC by character.
enum class ToolKey : uint8_t { Arrow, Line, Box, Circle, Commit, Leave, Other };
// `arrow` and `step` mean something only when `key` is Arrow; for other keys they keep their
// defaults.
struct ReadKeyResult {
  ToolKey key = ToolKey::Other;
  Arrow arrow = Arrow::Left;
  Step step = Step::Coarse;
};

std::optional<Arrow> ArrowOf(uint8_t scanCode) {
  switch (scanCode) {
    case kScanLeft:
      return Arrow::Left;
    case kScanRight:
      return Arrow::Right;
    case kScanUp:
      return Arrow::Up;
    case kScanDown:
      return Arrow::Down;
    default:
      return std::nullopt;
  }
}

// Type-ahead is discarded before every read, so keys pressed during a redraw are dropped.
ReadKeyResult ReadToolKey(Platform& platform) {
  platform.FlushKeys();
  const Key key = platform.ReadKey();
  // Arrows are told by scan code before characters are looked at, since a fine arrow brings a
  // character of its own.
  if (const std::optional<Arrow> arrow = ArrowOf(key.scanCode)) {
    return {ToolKey::Arrow, *arrow, key.character != 0 ? Step::Fine : Step::Coarse};
  }
  if (key.scanCode == kScanF1) return {ToolKey::Line};
  if (key.scanCode == kScanF2) return {ToolKey::Box};
  if (key.scanCode == kScanF3) return {ToolKey::Circle};
  if (key.character == kCharReturn) return {ToolKey::Commit};
  if (key.character == kCharEscape) return {ToolKey::Leave};
  return {};
}

struct ShapesRun {
  App& app;
  Cross cross;
};

// The plus sign shifted right by X mod 8 into a 2-byte sprite; drawing it twice removes it.
void ToggleCross(ShapesRun& run) {
  // Two bytes are enough at the largest shift: 7 dots moved right by 7 take 14 of the 16.
  std::array<uint8_t, kSpriteHeaderBytes + 2 * kCrossLines> sprite{2, kCrossLines};
  const int shift = run.cross.x & 7;
  for (int k = 0; k < kCrossLines; ++k) {
    // The row starts in the high byte, so dots shifted out of it fall into the low one. At X = 370
    // the shift is 2 and 0xFE becomes 0x3F 0x80.
    const unsigned row = (unsigned{kCrossRows[k]} << 8) >> shift;
    sprite[kSpriteHeaderBytes + 2 * k] = static_cast<uint8_t>(row >> 8);
    sprite[kSpriteHeaderBytes + 2 * k + 1] = static_cast<uint8_t>(row);
  }
  BlitSprite(run.app.platform, sprite.data(), run.cross.y, ByteColumnOf(run.cross.x),
             BlitMode::Xor);
}

using TwoPointShape = void (*)(PageBuffer&, int, int, int, int, PlotMode, const PageArea&);

// The preview is inverted in the page, but only where the view shows it: taking it off again
// with the same view restores the page, and a step costs what the view holds, not the shape.
void TogglePreview(App& app, TwoPointShape shape, PagePoint s, PagePoint e) {
  shape(app.page, s.x, s.y, e.x, e.y, PlotMode::Invert, ViewArea(app.view));
}

// The cross goes onto the end point, the view shows the page again, back to Position mode.
void EndOnPoint(ShapesRun& run, PagePoint end) {
  // CrossOn needs a point inside the view; MoveEndPoint keeps `end` there. Nothing draws the cross
  // here, as the outer loop does that once the view has been refreshed.
  run.cross = CrossOn(end, run.app.view);
  RefreshView(run.app, Refresh::Plain);
}

// What RETURN does after setting the dots: a line goes on from its end, a box is done.
enum class AfterCommit : uint8_t { NextSegment, Done };

// Lines and boxes: E moves with the arrows over a preview inverted in the page.
void RunTwoPointShape(ShapesRun& run, TwoPointShape shape, PagePoint start, PagePoint end,
                      AfterCommit afterCommit) {
  App& app = run.app;
  TogglePreview(app, shape, start, end);
  RefreshView(app, Refresh::Moved);
  for (;;) {
    const ReadKeyResult key = ReadToolKey(app.platform);
    if (key.key == ToolKey::Arrow) {
      PagePoint moved = end;
      ViewPosition view = app.view;
      if (MoveEndPoint(moved, view, key.arrow, key.step) == ShapeMove::Refused) continue;
      TogglePreview(app, shape, start, end);
      end = moved;
      app.view = view;
      TogglePreview(app, shape, start, end);
      RefreshView(app, Refresh::Moved);
    } else if (key.key == ToolKey::Commit) {
      // Set over the inverted preview, the whole shape: every dot of it ends up set.
      shape(app.page, start.x, start.y, end.x, end.y, PlotMode::Set, PageArea{});
      if (afterCommit == AfterCommit::Done) return EndOnPoint(run, end);
      start = end;
      RefreshView(app, Refresh::Moved);
    } else if (key.key == ToolKey::Leave) {
      TogglePreview(app, shape, start, end);
      return EndOnPoint(run, end);
    }
  }
}

void RunCircle(ShapesRun& run) {
  App& app = run.app;
  WritePrompt(app.platform, kPromptRow1, kDiameterPrompt);
  WritePrompt(app.platform, kPromptRow2, kAspectPrompt);
  // The preview's centre is in screen coordinates, (373, 83) for a cross at (370, 80). It stays
  // fixed while the arrows change radius and aspect, and the view cannot scroll meanwhile.
  EllipseParams circle{static_cast<uint16_t>(run.cross.x + kCrossHotSpotOffset),
                       static_cast<uint16_t>(run.cross.y + kCrossHotSpotOffset), kStartRadius,
                       PlotMode::Set, kStartAspect};
  DrawScreenEllipse(app.platform, circle);
  for (;;) {
    const ReadKeyResult key = ReadToolKey(app.platform);
    if (key.key == ToolKey::Arrow) {
      if (ChangeCircle(circle, key.arrow, key.step) == ShapeMove::Refused) continue;
      // The preview is not in the page, so showing the page again wipes the old circle before the
      // new one is drawn.
      RefreshView(app, Refresh::Plain);
      DrawScreenEllipse(app.platform, circle);
    } else if (key.key == ToolKey::Commit) {
      // The page needs its own coordinates: with h = 0 and v = 0 the cross at (370, 80) gives
      // centre (237, 67). Radius and aspect carry over from the preview.
      const PagePoint centre = HotSpotOnPage(run.cross, app.view);
      circle.centreX = static_cast<uint16_t>(centre.x);
      circle.centreY = static_cast<uint16_t>(centre.y);
      DrawPageEllipse(app.page, circle);
      RefreshView(app, Refresh::Plain);
      return;
    } else if (key.key == ToolKey::Leave) {
      RefreshView(app, Refresh::Plain);
      return;
    }
  }
}

void MoveTheCross(ShapesRun& run, Arrow arrow, Step step) {
  Cross moved = run.cross;
  ViewPosition view = run.app.view;
  const ShapeMove move = MoveCross(moved, view, arrow, step);
  if (move == ShapeMove::Refused) return;
  // ToggleCross works out place and shift from `run.cross`, so the old cross must go before the
  // new place is stored. The refresh then falls between the two toggles, while no cross is drawn.
  ToggleCross(run);
  run.cross = moved;
  run.app.view = view;
  if (move == ShapeMove::Scrolled) RefreshView(run.app, Refresh::Moved);
  ToggleCross(run);
}

}  // namespace

void ShapesCommand(App& app) {
  ShapesRun run{app, Cross{}};
  for (;;) {
    WritePrompt(app.platform, kPromptRow1, kPositionPrompt);
    WritePrompt(app.platform, kPromptRow2, kExitPrompt);
    ToggleCross(run);
    ToolKey started = ToolKey::Other;
    while (started == ToolKey::Other) {
      const ReadKeyResult key = ReadToolKey(app.platform);
      if (key.key == ToolKey::Arrow) {
        MoveTheCross(run, key.arrow, key.step);
      } else if (key.key != ToolKey::Commit) {
        started = key.key;
      }
    }
    ToggleCross(run);
    const PagePoint spot = HotSpotOnPage(run.cross, app.view);
    switch (started) {
      case ToolKey::Line:
        WritePrompt(app.platform, kPromptRow1, kLinePrompt);
        RunTwoPointShape(run, DrawPageLine, spot, spot, AfterCommit::NextSegment);
        break;
      case ToolKey::Box:
        WritePrompt(app.platform, kPromptRow1, kBoxPrompt);
        RunTwoPointShape(run, DrawPageBox, spot, {spot.x + 1, spot.y + 1}, AfterCommit::Done);
        break;
      case ToolKey::Circle:
        RunCircle(run);
        break;
      default:
        return;  // ESC: the cross is off the view
    }
  }
}

}  // namespace vellomir
