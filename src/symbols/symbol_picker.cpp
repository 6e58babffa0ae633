/*
 * Lets the user pick a symbol by moving an inverted bar over the template's picture. It works in
 * rounds: a round shows the active template, waits for keys and ends with a choice, a cancel or a
 * request for another template, which leads to a new round. The current entry is kept in the
 * template, not in the picker, and a chosen symbol goes to the hold buffer through HoldSymbol.
 */
#include "symbols/symbol_picker.h"

#include "platform/platform.h"
#include "app/app.h"
#include "shell/key_actions.h"
#include "shell/screen.h"
#include "symbols/template_entries.h"
#include "symbols/template_file.h"

namespace vellomir {
namespace {

constexpr std::string_view kNoSymbolsMessage =
    "There are no symbols in this template to select from.";
constexpr std::string_view kChooseMessage =
    "Use arrow keys to choose symbol, press [RETURN] to select.";
constexpr std::string_view kChoicesMessage =
    "Press [ESC] to abort, [F1] to load another symbol template";

struct SymbolPicker {
  App& app;
  bool anotherTemplate = false;  // F1: choose another template and start again
};

// Inverts every dot of the current symbol's rectangle; a second call takes it off again.
void ToggleHighlight(App& app) {
  const Symbol symbol = app.activeTemplate.Entry(app.activeTemplate.currentEntry);
  DrawHighlightBar(app.platform, symbol.line, symbol.column, symbol.width, symbol.height);
}

void HighlightPrevious(SymbolPicker& picker) {
  // The old bar must come off before the step, since ToggleHighlight finds its rectangle through
  // the current entry; after the step the old one would stay inverted.
  ToggleHighlight(picker.app);
  StepToPreviousSymbol(picker.app.activeTemplate);
  ToggleHighlight(picker.app);
}

void HighlightNext(SymbolPicker& picker) {
  ToggleHighlight(picker.app);
  StepToNextSymbol(picker.app.activeTemplate);
  ToggleHighlight(picker.app);
}

void AskForAnotherTemplate(SymbolPicker& picker) {
  // Just raises a flag; the loop that dispatched the key tests it and ends the round.
  picker.anotherTemplate = true;
}

constexpr auto kPickerKeys = KeyActionsOf<SymbolPicker>({
    {KeyCommand::Left, HighlightPrevious},
    {KeyCommand::Up, HighlightPrevious},
    {KeyCommand::Right, HighlightNext},
    {KeyCommand::Down, HighlightNext},
    {KeyCommand::F1, AskForAnotherTemplate},
});
// Arrows are left out because moving the bar needs a usable entry to highlight.
constexpr auto kNoSymbolKeys = KeyActionsOf<SymbolPicker>({
    {KeyCommand::F1, AskForAnotherTemplate},
});

enum class Round { Chosen, Cancelled, AnotherTemplate };

// An empty template: only F1 and ESC mean anything. This loop keeps the type-ahead.
Round WaitWithoutSymbols(SymbolPicker& picker) {
  Platform& platform = picker.app.platform;
  WritePrompt(platform, kPromptRow1, kNoSymbolsMessage, Bell::After);
  WritePrompt(platform, kPromptRow2, kChoicesMessage);
  for (;;) {
    const Key key = platform.ReadKey();
    if (DispatchKey(kNoSymbolKeys, key, picker)) {
      if (picker.anotherTemplate) return Round::AnotherTemplate;
    } else if (key.character == kCharEscape) {
      return Round::Cancelled;
    }
  }
}

Round ChooseSymbol(SymbolPicker& picker) {
  App& app = picker.app;
  Platform& platform = app.platform;
  WritePrompt(platform, kPromptRow1, kChooseMessage);
  WritePrompt(platform, kPromptRow2, kChoicesMessage);
  // Settles the current entry before the first highlight reads it; if it changed afterwards, the
  // next toggle would miss the bar already drawn.
  SettleCurrentEntry(app.activeTemplate);
  ToggleHighlight(app);
  for (;;) {
    // Drops arrows repeated during a redraw, so the bar stops when the key is released, and a
    // RETURN typed ahead cannot pick a symbol not yet seen.
    platform.FlushKeys();
    const Key key = platform.ReadKey();
    if (DispatchKey(kPickerKeys, key, picker)) {
      if (picker.anotherTemplate) return Round::AnotherTemplate;
    } else if (key.character == kCharEscape) {
      // The bar is still on the picture here, so the caller has to redraw the view, as
      // PlaceSymbolCommand does.
      return Round::Cancelled;
    } else if (key.character == kCharReturn) {
      ToggleHighlight(app);
      const Template& symbols = app.activeTemplate;
      HoldSymbol(symbols, symbols.Entry(symbols.currentEntry), app.hold);
      return Round::Chosen;
    }
  }
}

}  // namespace

Pick PickSymbol(App& app) {
  for (;;) {
    // A new picker clears the flag; left set, it would make the first arrow key of the next round
    // end that round.
    SymbolPicker picker{app};
    ShowViewImage(app.platform, app.activeTemplate.Picture());
    // Tested again in each round because the active template may have changed, and ChooseSymbol
    // needs a symbol to put the bar on.
    const Round round =
        HasUsableSymbol(app.activeTemplate) ? ChooseSymbol(picker) : WaitWithoutSymbols(picker);
    if (round == Round::Chosen) return Pick::Chosen;
    if (round == Round::Cancelled) return Pick::Cancelled;
    // Whatever comes of this, the next round shows the template that is active by then, so F1
    // alone does not end the picker.
    ChooseTemplate(app);
  }
}

}  // namespace vellomir
