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

// The view cleared and the held image on the canvas, for the symbol editor to start from:
// what fits of it, nothing outside the canvas.
void StartCanvasFromHold(App& app) {
  ClearView(app.platform);
  CopyHeldImageToCanvas(app.platform, app.hold);
}

// The picture again, with every dot of the old symbol's rectangle blanked, whatever other
// symbol's dots lie inside it. That is what exclusive-or with the picked image does, as the
// picture is unchanged since the pick.
void ShowPictureWithout(App& app, Symbol old) {
  ShowViewImage(app.platform, app.activeTemplate.Picture());
  for (int y = 0; y < old.height; ++y) {
    uint8_t* row = ScreenLineBytes(app.platform, old.line + y) + old.column;
    for (int k = 0; k < old.width; ++k) row[k] = 0;
  }
}

// The symbol the picker chose (in the hold buffer, its slot currentEntry) edited, deleted or
// left as it was. A picked image larger than the canvas (a neighbour's ink in a 32-byte
// symbol's blank column, an entry of a hand-made file or of an older version) is not refused,
// so that every symbol can be edited and deleted: the canvas shows what fits of it, and what
// lies past the canvas goes with the old rectangle.
void EditPickedSymbol(App& app) {
  Template& symbols = app.activeTemplate;
  const int slot = symbols.currentEntry;
  const Symbol old = symbols.Entry(slot);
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
    const int slot = symbols.entryCount;
    if (PlaceInTemplate(app, PlacementSpot{}, slot) == TemplatePlacement::Placed) {
      // The slot after it ends the list, whatever a hand-made file left there.
      if (slot + 1 < kTemplateSlots) {
        Symbol next = symbols.Entry(slot + 1);
        next.column = kSymbolEndColumn;
        symbols.SetEntry(slot + 1, next);
      }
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
