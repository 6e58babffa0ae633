/*
 * Runs the drawing session as a small state machine around one key loop. A key's handler changes
 * the pen or the canvas and leaves the step to follow in the editor's `next`, which the loop
 * carries out before it reads another key. The drawing itself stays on the screen until RETURN,
 * when its inked part is copied to the hold buffer.
 */
#include "symbols/symbol_editor.h"

#include <array>
#include <string_view>

#include "app/app.h"
#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "shell/key_actions.h"
#include "shell/screen.h"
#include "symbols/shape_import.h"
#include "symbols/symbol_canvas.h"

namespace vellomir {
namespace {

constexpr std::string_view kDrawPrompt = "Draw with arrow keys. The [+] key toggles draw/erase.";
// Indexed by the value of SymbolEditorMode, so the order here must follow that enum.
constexpr std::array<std::string_view, 2> kModePrompts = {
    "[F1] displays held image. [F2] reads symbol file.",  // New
    "[F1] deletes symbol. [F2] reads symbol file.",       // Edit
};
constexpr std::string_view kExitPrompt = "Press [ESC] to exit.";
constexpr std::string_view kTooLargeMessage =
    "The image in hold is too large. Press any key to continue.";

// What the loop does before the next key. RestartPen includes PaintPen, which in turn leads on to
// ReadKey; the other three leave the editor.
enum class Next : uint8_t { ReadKey, PaintPen, RestartPen, Finish, Delete, Abort };

struct Editor {
  App& app;
  SymbolEditorMode mode;
  Pen pen;
  Next next = Next::ReadKey;
};

void WritePrompts(const Editor& editor) {
  Platform& platform = editor.app.platform;
  WritePrompt(platform, kPromptRow1, kDrawPrompt);
  WritePrompt(platform, kPromptRow2, kModePrompts[static_cast<size_t>(editor.mode)]);
  WritePrompt(platform, kPromptRow3, kExitPrompt);
}

// The direction is a template argument, so that each key gets a plain function of its own to put
// in the key table.
template <int dxDots, int dyLines>
void Step(Editor& editor) {
  MovePen(editor.pen, dxDots, dyLines);
  editor.next = Next::PaintPen;
}

// F1 of the new mode only: the edit of a picked symbol shows what fits of it instead.
void ReportHeldImageTooLarge(App& app) {
  Platform& platform = app.platform;
  BlankPrompt(platform, kPromptRow1);
  BlankPrompt(platform, kPromptRow3);
  WritePrompt(platform, kPromptRow2, kTooLargeMessage, Bell::After);
  platform.FlushKeys();
  platform.ReadKey();
}

void ShowHeldImage(Editor& editor) {
  const HoldBuffer& hold = editor.app.hold;
  if (FitsCanvas(hold.Width(), hold.Height())) {
    ShowHeldImageOnCanvas(editor.app.platform, hold);
    // The new image starts with a fresh pen in draw mode, which inks the top-left dot of what was
    // just shown.
    editor.next = Next::RestartPen;
    return;
  }
  ReportHeldImageTooLarge(editor.app);
  // The message took over all three prompt rows. `next` is still ReadKey, so the drawing and the
  // pen stay as they were.
  WritePrompts(editor);
}

void PressF1(Editor& editor) {
  if (editor.mode == SymbolEditorMode::Edit) {
    editor.next = Next::Delete;
  } else {
    ShowHeldImage(editor);
  }
}

void ReadShapeFile(Editor& editor) {
  // The result is not needed, as the prompts are rewritten and the pen restarted whether or not a
  // shape was read.
  ImportShape(editor.app);
  WritePrompts(editor);
  editor.next = Next::RestartPen;
}

constexpr auto kEditorKeys = KeyActionsOf<Editor>({
    {KeyCommand::Left, Step<-1, 0>},
    {KeyCommand::Right, Step<1, 0>},
    {KeyCommand::Up, Step<0, -1>},
    {KeyCommand::Down, Step<0, 1>},
    {KeyCommand::Home, Step<-1, -1>},
    {KeyCommand::PgUp, Step<1, -1>},
    {KeyCommand::End, Step<-1, 1>},
    {KeyCommand::PgDn, Step<1, 1>},
    {KeyCommand::F1, PressF1},
    {KeyCommand::F2, ReadShapeFile},
});

bool TogglesPen(Key key) {
  // The scan code tells the keypad's plus from the one in the main key block. Ins arrives with
  // character 0, while the same key typing a digit 0 has a character and does not toggle.
  return (key.character == '+' && key.scanCode == kScanKeypadPlus) ||
         (key.character == 0 && key.scanCode == kScanIns);
}

void ReactTo(Editor& editor, Key key) {
  if (TogglesPen(key)) {
    editor.pen.mode = editor.pen.mode == PenMode::Draw ? PenMode::Erase : PenMode::Draw;
    // Repainting at once applies the new mode to the dot under the pen: a switch to erase blanks
    // the dot just drawn.
    editor.next = Next::PaintPen;
    return;
  }
  if (DispatchKey(kEditorKeys, key, editor)) return;
  if (key.character == kCharReturn) editor.next = Next::Finish;
  if (key.character == kCharEscape) editor.next = Next::Abort;
}

// The inked part of the canvas into the hold buffer with its blank column.
void HoldCanvas(App& app) {
  // Measure before inverting: the search takes any byte that is not fully lit as ink, so on the
  // uninverted canvas blank bytes would count. The save comes after the inversion, so that ink is
  // stored as set bits.
  const CanvasExtent extent = FindCanvasExtent(app.platform);
  InvertCanvas(app.platform);
  SaveScreenArea(app.platform, kCanvasTopLine, kCanvasLeftColumn, extent.widthBytes,
                 extent.heightLines, app.hold.storage.data());
  app.hold.dotShift = 0;
}

}  // namespace

SymbolEdit SymbolEditor(App& app, SymbolEditorMode mode) {
  Platform& platform = app.platform;
  Editor editor{app, mode, Pen{}};
  WritePrompts(editor);
  DrawCanvasFrame(platform);
  InvertCanvas(platform);
  // The first pass paints the starting dot before any key is read. This must follow the inversion,
  // which would otherwise flip the dot.
  editor.next = Next::RestartPen;
  for (;;) {
    switch (editor.next) {
      case Next::RestartPen:
        editor.pen = Pen{};
        [[fallthrough]];
      case Next::PaintPen:
        PaintPen(platform, editor.pen);
        [[fallthrough]];
      case Next::ReadKey:
        break;
      case Next::Finish:
        HoldCanvas(app);
        return SymbolEdit::Finished;
      case Next::Delete:
        // Delete and Abort leave the canvas inverted on the screen for the caller to redraw, and
        // the hold buffer with whatever F2 may have read into it.
        return SymbolEdit::Delete;
      case Next::Abort:
        return SymbolEdit::Aborted;
    }
    // Reset before the key is handled, so that a key without an action just leads to another read
    // instead of repeating the last step.
    editor.next = Next::ReadKey;
    platform.FlushKeys();
    ReactTo(editor, platform.ReadKey());
  }
}

}  // namespace vellomir
