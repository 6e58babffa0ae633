#include "symbols/template_editor.h"

#include <string_view>

#include "app/app.h"
#include "page/view.h"
#include "platform/platform.h"
#include "shell/key_actions.h"
#include "shell/screen.h"
#include "symbols/new_template.h"
#include "symbols/symbol_canvas.h"
#include "symbols/symbol_editor.h"
#include "symbols/symbol_picker.h"
#include "symbols/template_file.h"
#include "symbols/template_placement.h"

namespace vellomir {
namespace {

constexpr std::string_view kLoadCreatePrompt =
    " [F1] - load a template        [F3] - create a symbol";
constexpr std::string_view kEditNewPrompt =
    " [F2] - edit this template     [F4] - start a new template";
constexpr std::string_view kExitPrompt = "Press [ESC] to exit.";

void ShowTemplateScreen(App& app) {
  Platform& platform = app.platform;
  ShowViewImage(platform, app.activeTemplate.Picture());
  WritePrompt(platform, kPromptRow1, kLoadCreatePrompt);
  WritePrompt(platform, kPromptRow2, kEditNewPrompt);
  WritePrompt(platform, kPromptRow3, kExitPrompt);
}

// The view cleared and the held image on the canvas, for the symbol editor to start from.
void StartCanvasFromHold(App& app) {
  ClearView(app.platform);
  CopyHeldImageToCanvas(app.platform, app.hold);
}

// The picture again, with the old symbol's rectangle blanked: the kept picked image put over
// it with exclusive-or. The picture is unchanged since the pick, so that blanks every dot of
// the rectangle, whatever other symbol's dots lie inside it.
void ShowPictureWithout(App& app, Symbol old) {
  ShowViewImage(app.platform, app.activeTemplate.Picture());
  for (int y = 0; y < old.height; ++y) {
    uint8_t* row = ScreenLineBytes(app.platform, old.line + y) + old.column;
    for (int k = 0; k < old.width; ++k) row[k] = 0;
  }
}

// The symbol the picker chose (in the hold buffer, its slot currentEntry) edited, deleted or
// left as it was.
void EditPickedSymbol(App& app) {
  Template& symbols = app.activeTemplate;
  const int slot = symbols.currentEntry;
  const Symbol old = symbols.Entry(slot);
  if (!HeldInkFitsCanvas(app.hold)) {
    ReportHeldImageTooLarge(app);
    return;
  }
  for (;;) {
    StartCanvasFromHold(app);
    const SymbolEdit edit = SymbolEditor(app, SymbolEditorMode::Edit);
    if (edit == SymbolEdit::Aborted) return;
    ShowPictureWithout(app, old);
    if (edit == SymbolEdit::Delete) {
      symbols.SetEntry(slot, Symbol{kSymbolDeletedColumn, old.line, old.width, old.height});
      KeepViewAsPicture(app);
      symbols.modified = true;
      return;
    }
    if (PlaceInTemplate(app, PlacementSpot{old.column, old.line}, slot) ==
        TemplatePlacement::Placed) {
      symbols.modified = true;
      return;
    }
  }
}

// A new symbol drawn and placed at the end of the index, unless all 64 slots are taken: then
// it stays only in the hold buffer.
void CreateSymbol(App& app) {
  Template& symbols = app.activeTemplate;
  ClearView(app.platform);
  for (;;) {
    if (SymbolEditor(app, SymbolEditorMode::New) == SymbolEdit::Aborted) return;
    ShowViewImage(app.platform, symbols.Picture());
    if (symbols.entryCount >= kTemplateSlots) return;
    if (PlaceInTemplate(app, PlacementSpot{}, symbols.entryCount) == TemplatePlacement::Placed) {
      ++symbols.entryCount;
      symbols.modified = true;
      return;
    }
    StartCanvasFromHold(app);
  }
}

struct TemplateScreen {
  App& app;
  bool redraw = false;
};

void LoadAnother(TemplateScreen& screen) {
  BlankPrompt(screen.app.platform, kPromptRow3);
  ChooseTemplate(screen.app);
  screen.redraw = true;
}

void EditSymbol(TemplateScreen& screen) {
  BlankPrompt(screen.app.platform, kPromptRow3);
  if (PickSymbol(screen.app) == Pick::Chosen) EditPickedSymbol(screen.app);
  screen.redraw = true;
}

void DrawNewSymbol(TemplateScreen& screen) {
  CreateSymbol(screen.app);
  screen.redraw = true;
}

void NewTemplate(TemplateScreen& screen) {
  StartNewTemplate(screen.app);
  screen.redraw = true;
}

constexpr auto kTemplateKeys = KeyActionsOf<TemplateScreen>({
    {KeyCommand::F1, LoadAnother},
    {KeyCommand::F2, EditSymbol},
    {KeyCommand::F3, DrawNewSymbol},
    {KeyCommand::F4, NewTemplate},
});

}  // namespace

void TemplateCommand(App& app) {
  Platform& platform = app.platform;
  TemplateScreen screen{app, true};
  for (;;) {
    if (screen.redraw) ShowTemplateScreen(app);
    screen.redraw = false;
    const Key key = platform.ReadKey();
    if (DispatchKey(kTemplateKeys, key, screen)) continue;
    if (key.character == kCharEscape) break;
  }
  if (app.activeTemplate.modified) SaveTemplate(app);
  BlankPrompt(platform, kPromptRow3);
  RefreshView(app, Refresh::Plain);
}

}  // namespace vellomir
