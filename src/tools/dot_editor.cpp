/*
 * Magnifies a small window of page dots into cells on the screen and lets the user invert them one
 * at a time. EditDots paints the cells from the page and then runs a key loop until ESC. The page
 * buffer is the only store of the dots, so a toggle is written there at once and leaving has
 * nothing to save. The cursor mark is drawn by exclusive-or, so it has to come off before its cell
 * changes and go back on after the cells are repainted.
 */
#include "tools/dot_editor.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/app.h"
#include "page/view.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "shell/screen.h"
#include "tools/page_drawing.h"

namespace vellomir {
namespace {

constexpr std::string_view kSelectPrompt =
    "Use arrow keys to select dot. [RETURN] toggles dot on/off.";
constexpr std::string_view kExitPrompt = "[ESC] exits.";

constexpr int kCellLines = 6;
// One line less than a cell, so that a blank line parts each block from the one below.
constexpr int kBlockLines = 5;
constexpr uint8_t kBlockByte = 0x7E;
constexpr int kCellsTopLine = kViewTopLine + 1;  // 17
constexpr std::array<uint8_t, kSpriteHeaderBytes + kBlockLines> kCursorMark = {
    1, kBlockLines, 0x42, 0x24, 0x18, 0x24, 0x42};

// The true-size picture: dot i of row j at screen (72 + i, 146 + j), with a two-dot edge right
// of it at 134 and 135.
constexpr int kPreviewLeftDot = 72;
constexpr int kPreviewTopLine = 146;
constexpr int kPreviewEdgeDot = kPreviewLeftDot + kZoomWidthDots;  // 134

// The page dot under the cursor is (x0 + i, y0 + j). With x0 at most 897 and y0 at most 1067 it
// stays within 958 across and 1087 down.
struct DotEditor {
  App& app;
  int x0 = 0;  // the page dot of the top-left cell
  int y0 = 0;
  int i = 0;  // the cursor's cell, 0..61 across and 0..20 down
  int j = 0;
};

bool IsLitOnPage(const App& app, int x, int y) {
  return (app.page.Line(y)[ByteColumnOf(x)] & DotMask(x)) != 0;
}

uint8_t* CellLine(DotEditor& editor, int i, int j, int line) {
  return ScreenLineBytes(editor.app.platform, kCellsTopLine + kCellLines * j + line) +
         kViewLeftColumn + i;
}

void DrawPreview(DotEditor& editor) {
  Platform& platform = editor.app.platform;
  for (int j = 0; j < kZoomHeightLines; ++j) {
    for (int i = 0; i < kZoomWidthDots; ++i) {
      const bool lit = IsLitOnPage(editor.app, editor.x0 + i, editor.y0 + j);
      PlotScreenDot(platform, kPreviewLeftDot + i, kPreviewTopLine + j,
                    lit ? PlotMode::Set : PlotMode::Clear);
    }
    PlotScreenDot(platform, kPreviewEdgeDot, kPreviewTopLine + j, PlotMode::Set);
    PlotScreenDot(platform, kPreviewEdgeDot + 1, kPreviewTopLine + j, PlotMode::Set);
  }
}

// Works dot by dot because the edge dots 134 and 135 share a screen byte (dots 128..135) with the
// picture's last dots and must stay lit.
void ClearPreview(DotEditor& editor) {
  for (int j = 0; j < kZoomHeightLines; ++j) {
    for (int i = 0; i < kZoomWidthDots; ++i) {
      PlotScreenDot(editor.app.platform, kPreviewLeftDot + i, kPreviewTopLine + j, PlotMode::Clear);
    }
  }
}

// Clearing the view wipes the cursor mark as well, so a caller toggles the mark on after this, not
// before.
void DrawCells(DotEditor& editor) {
  ClearView(editor.app.platform);
  for (int j = 0; j < kZoomHeightLines; ++j) {
    for (int i = 0; i < kZoomWidthDots; ++i) {
      if (!IsLitOnPage(editor.app, editor.x0 + i, editor.y0 + j)) continue;
      for (int line = 0; line < kBlockLines; ++line) *CellLine(editor, i, j, line) = kBlockByte;
    }
  }
  DrawPreview(editor);
}

void ToggleMark(DotEditor& editor) {
  BlitSprite(editor.app.platform, kCursorMark.data(), kCellsTopLine + kCellLines * editor.j,
             kViewLeftColumn + editor.i, BlitMode::Xor);
}

// One arrow: the cursor moves inside the window; at its edge the window moves one dot over
// the page, as long as the page goes on.
void MoveCursor(DotEditor& editor, int& cell, int lastCell, int& origin, int maxOrigin,
                int direction) {
  ToggleMark(editor);
  const int next = cell + direction;
  if (next >= 0 && next <= lastCell) {
    cell = next;
  } else if (origin + direction >= 0 && origin + direction <= maxOrigin) {
    // The cell stays and the origin moves: at i = 61 and x0 = 10, Right gives x0 = 11. At the
    // page's limit neither branch runs and the two toggles cancel out.
    origin += direction;
    DrawCells(editor);
  }
  ToggleMark(editor);
}

// Block and mark are both exclusive-or patterns, so the block can be inverted under the mark and
// the mark still comes off cleanly later.
void ToggleDot(DotEditor& editor) {
  for (int line = 0; line < kBlockLines; ++line) {
    *CellLine(editor, editor.i, editor.j, line) ^= kBlockByte;
  }
  // The preview is drawn from the page, so the page dot has to change first.
  PlotPageDot(editor.app.page, editor.x0 + editor.i, editor.y0 + editor.j, PlotMode::Invert);
  DrawPreview(editor);
}

}  // namespace

void EditDots(App& app, int xDots, int yLine) {
  DotEditor editor{app, std::clamp(xDots, 0, kZoomMaxLeftDot),
                   std::clamp(yLine, 0, kZoomMaxTopLine)};
  DrawCells(editor);
  WritePrompt(app.platform, kPromptRow1, kSelectPrompt);
  WritePrompt(app.platform, kPromptRow2, kExitPrompt);
  BlankPrompt(app.platform, kPromptRow3);
  ToggleMark(editor);
  for (;;) {
    app.platform.FlushKeys();
    const Key key = app.platform.ReadKey();
    // Scan codes are tested before characters, so a keypad digit arrow moves the cursor too.
    switch (key.scanCode) {
      case kScanLeft:
        MoveCursor(editor, editor.i, kZoomWidthDots - 1, editor.x0, kZoomMaxLeftDot, -1);
        continue;
      case kScanRight:
        MoveCursor(editor, editor.i, kZoomWidthDots - 1, editor.x0, kZoomMaxLeftDot, 1);
        continue;
      case kScanUp:
        MoveCursor(editor, editor.j, kZoomHeightLines - 1, editor.y0, kZoomMaxTopLine, -1);
        continue;
      case kScanDown:
        MoveCursor(editor, editor.j, kZoomHeightLines - 1, editor.y0, kZoomMaxTopLine, 1);
        continue;
      default:
        break;
    }
    if (key.character == kCharReturn) {
      ToggleDot(editor);
    } else if (key.character == kCharEscape) {
      ClearPreview(editor);
      RefreshView(app, Refresh::Plain);
      return;
    }
  }
}

}  // namespace vellomir
