#include "app/main_menu.h"

#include "app/app.h"
#include "app/menu_help.h"
#include "app/program_exit.h"
#include "app/undo_ring.h"
#include "platform/scan_codes.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

constexpr std::string_view kMenuPrompt =
    "Use arrow keys to position pointer, press [RETURN] to select.";

constexpr uint8_t kCharCtrlY = 25;
constexpr uint8_t kCharCtrlZ = 26;

// Drawn with exclusive-or: the same call removes it again.
void ToggleBar(App& app) {
  DrawHighlightBar(app.platform, kCellLines * app.shell.menuRow, kMenuBarColumn, kMenuBarWidthBytes,
                   kCellLines);
}

uint8_t RowBelow(uint8_t row) {
  return row == kMenuLastRow ? kMenuFirstRow : row + 1;
}
uint8_t RowAbove(uint8_t row) {
  return row == kMenuFirstRow ? kMenuLastRow : row - 1;
}

enum class Selection { Command, Exit };

// Ctrl+Z and Ctrl+Y step back and forward through the page's history; a bell when there is
// no step to take.
void StepThroughHistory(App& app, uint8_t character) {
  const UndoResult result = character == kCharCtrlZ ? UndoStep(app) : RedoStep(app);
  if (result == UndoResult::NothingThere) app.platform.WriteCharacter(kCharBell);
}

void ShowMenuPrompts(Platform& platform) {
  WritePrompt(platform, kPromptRow1, kMenuPrompt);
  BlankPrompt(platform, kPromptRow2);
}

// The help stays until the next key, which then does what it does at the menu.
Key HelpThenNextKey(App& app) {
  const Key key = ShowHelpUntilOtherKey(app);
  ShowMenuPrompts(app.platform);
  BlankPrompt(app.platform, kPromptRow3);
  return key;
}

// Moves the bar until RETURN; the menu reads its keys without flushing the type-ahead.
void MoveBarUntilReturn(App& app) {
  ToggleBar(app);
  for (;;) {
    Key key = app.platform.ReadKey();
    if (key.character == 0 && key.scanCode == kScanF1) key = HelpThenNextKey(app);
    if (key.scanCode == kScanDown || key.scanCode == kScanUp) {
      ToggleBar(app);
      app.shell.menuRow =
          key.scanCode == kScanDown ? RowBelow(app.shell.menuRow) : RowAbove(app.shell.menuRow);
      ToggleBar(app);
    } else if (key.character == kCharReturn) {
      ToggleBar(app);
      return;
    } else if (key.character == kCharCtrlZ || key.character == kCharCtrlY) {
      StepThroughHistory(app, key.character);
    }
  }
}

}  // namespace

void RunMainMenu(App& app, const std::array<MenuCommand, kMenuCommandCount>& commands) {
  BeginUndoHistory(app);
  for (;;) {
    ShowMenuPrompts(app.platform);
    MoveBarUntilReturn(app);
    if (app.shell.menuRow == kMenuLastRow) {
      if (ConfirmExit(app.platform) == ExitChoice::Exit) return;
    } else {
      // Whatever the command did to the page becomes a step that Ctrl+Z can take back.
      NoteCommandStart(app);
      commands[app.shell.menuRow - kMenuFirstRow](app);
      NoteCommandEnd(app);
    }
  }
}

}  // namespace vellomir
