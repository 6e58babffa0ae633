/*
 * Runs the printer selection screen as a key loop and starts the print job if the screen was left
 * through PRINT. One SelectionScreen holds the state: the focus, the bar's row and the table index
 * at the top of the list. The highlight is an exclusive-or, so each change toggles it off, alters
 * the state and toggles it on again. RETURN on a list entry loads that model's record and stays on
 * the screen.
 */
#include "print/print_command.h"

#include <string_view>

#include "app/app.h"
#include "page/view.h"
#include "print/print_job.h"
#include "print/printer_names.h"
#include "print/printer_table.h"
#include "shell/key_actions.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

constexpr int kTitleRow = 3;
constexpr int kTitleColumn = 39;
constexpr int kCurrentRow = 5;
constexpr int kNameColumn = 38;
constexpr int kListTopRow = 7;
constexpr int kListRows = 6;
constexpr int kListBottomRow = kListTopRow + kListRows - 1;  // 12
// With the top at 6 the list shows indices 6..11, the end of the table.
constexpr int kLastTop = kPrinterModels - kListRows;         // 6
constexpr int kButtonRow = 15;
constexpr int kPrintColumn = 36;
constexpr int kCancelColumn = 55;

// Covers just the name cells, columns 38..57, so that scrolling the list leaves the outlines
// around it alone.
constexpr TextWindow kListWindow = {uint8_t(kListTopRow), uint8_t(kNameColumn),
                                    uint8_t(kListBottomRow),
                                    uint8_t(kNameColumn + kPrinterNameChars - 1)};

constexpr std::string_view kSelectPrompt = "Use arrow keys to select, press [RETURN] to process.";
constexpr std::string_view kUnreadPrompt =
    "Unable to read PRINTERS.DAT file. The printer is unchanged.";

struct Outline {
  int x1, y1, x2, y2;
};
constexpr Outline kOutlines[] = {
    {296, 18, 471, 109},  {300, 20, 467, 106},   // the outer frame
    {300, 35, 467, 51},                          // the current printer
    {273, 114, 342, 132}, {277, 116, 338, 130},  // PRINT
    {425, 114, 502, 132}, {429, 116, 498, 130},  // CANCEL
};

// The highlight of each focus: a solid block put with exclusive-or.
struct Highlight {
  int topLine, leftColumn, widthBytes, heightLines;
};
constexpr int kListBarWidthBytes = 20;
constexpr Highlight kPrintHighlight = {118, 35, 7, 11};
constexpr Highlight kCancelHighlight = {118, 54, 8, 11};

// The values index kRightOf and kLeftOf, so a change of order here must be made there too.
enum class Focus : uint8_t { List, Print, Cancel };
enum class Leave : uint8_t { Stay, Print, Cancel };

// barRow keeps to 7..12 and top to 0..6, which holds the selected index within 0..11.
struct SelectionScreen {
  App& app;
  Focus focus = Focus::List;
  int barRow = kListTopRow;
  int top = 0;  // the table index shown on the list's top row
  Leave leave = Leave::Stay;
};

void WriteName(Platform& platform, int row, uint8_t index) {
  platform.SetCursor(uint8_t(row), uint8_t(kNameColumn));
  platform.WriteString(PrinterName(index));
}

// Putting the same block twice restores the dots, so this both shows and hides the highlight. The
// focus and bar row must be the same for both calls, or a stray block stays behind.
void ToggleHighlight(SelectionScreen& screen) {
  Platform& platform = screen.app.platform;
  switch (screen.focus) {
    case Focus::List:
      DrawHighlightBar(platform, kCellLines * screen.barRow, kNameColumn, kListBarWidthBytes,
                       kCellLines);
      return;
    case Focus::Print:
    case Focus::Cancel: {
      const Highlight& h = screen.focus == Focus::Print ? kPrintHighlight : kCancelHighlight;
      DrawHighlightBar(platform, h.topLine, h.leftColumn, h.widthBytes, h.heightLines);
      return;
    }
  }
}

void DrawScreen(SelectionScreen& screen) {
  App& app = screen.app;
  Platform& platform = app.platform;
  ClearView(platform);
  for (const Outline& o : kOutlines) DrawScreenBox(platform, o.x1, o.y1, o.x2, o.y2, PlotMode::Set);
  WriteTextAt(platform, kTitleRow, kTitleColumn, "PRINTER  SELECTION");
  WriteName(platform, kCurrentRow, app.settings.printerIndex);
  for (int row = 0; row < kListRows; ++row) WriteName(platform, kListTopRow + row, uint8_t(row));
  WriteTextAt(platform, kButtonRow, kPrintColumn, "PRINT");
  WriteTextAt(platform, kButtonRow, kCancelColumn, "CANCEL");
  WritePrompt(platform, kPromptRow1, kSelectPrompt);
  // Comes after the text, since the exclusive-or inverts what is already drawn.
  ToggleHighlight(screen);
}

void MoveFocus(SelectionScreen& screen, Focus focus) {
  ToggleHighlight(screen);
  screen.focus = focus;
  // The bar returns to the top row but the list stays scrolled: with top at 4, model 4 is then
  // selected.
  if (focus == Focus::List) screen.barRow = kListTopRow;
  ToggleHighlight(screen);
}

// The ring List -> PRINT -> CANCEL -> List.
constexpr Focus kRightOf[] = {Focus::Print, Focus::Cancel, Focus::List};
// Undoes kRightOf: from List, right leads to Print, and left from Print leads back to List.
constexpr Focus kLeftOf[] = {Focus::Cancel, Focus::List, Focus::Print};

void Right(SelectionScreen& screen) {
  MoveFocus(screen, kRightOf[int(screen.focus)]);
}
void Left(SelectionScreen& screen) {
  MoveFocus(screen, kLeftOf[int(screen.focus)]);
}

void Up(SelectionScreen& screen) {
  if (screen.focus != Focus::List) return;
  // The bar moves while it has room; the list scrolls only when the bar is already on the top row.
  if (screen.barRow > kListTopRow) {
    ToggleHighlight(screen);
    --screen.barRow;
    ToggleHighlight(screen);
  } else if (screen.top > 0) {
    // The bar has to be off before the scroll, or its inverted dots would move down with the
    // names.
    ToggleHighlight(screen);
    screen.app.platform.ScrollWindowDown(kListWindow, 1);
    --screen.top;
    WriteName(screen.app.platform, kListTopRow, uint8_t(screen.top));
    ToggleHighlight(screen);
  }
}

void Down(SelectionScreen& screen) {
  if (screen.focus != Focus::List) return;
  if (screen.barRow < kListBottomRow) {
    ToggleHighlight(screen);
    ++screen.barRow;
    ToggleHighlight(screen);
  } else if (screen.top < kLastTop) {
    ToggleHighlight(screen);
    screen.app.platform.ScrollWindowUp(kListWindow, 1);
    ++screen.top;
    // The row freed at the bottom takes the name five past the new top: when top becomes 1, that
    // is model 6.
    WriteName(screen.app.platform, kListBottomRow, uint8_t(screen.top + kListRows - 1));
    ToggleHighlight(screen);
  }
}

constexpr auto kSelectionKeys = KeyActionsOf<SelectionScreen>({
    {KeyCommand::Left, Left},
    {KeyCommand::Right, Right},
    {KeyCommand::Up, Up},
    {KeyCommand::Down, Down},
});

// The chosen model's record replaces the loaded one, so the job speaks its commands; when the
// table cannot be read the printer stays as it was and the prompt says so.
void ChoosePrinter(SelectionScreen& screen) {
  App& app = screen.app;
  // With the bar on row 9 and top at 4, the index is 9 - 7 + 4 = 6.
  const uint8_t index = uint8_t(screen.barRow - kListTopRow + screen.top);
  if (ReadPrinterRecord(app.platform, index, app.printer) != TableRead::Read) {
    WritePrompt(app.platform, kPromptRow2, kUnreadPrompt, Bell::After);
    return;
  }
  // Removes the message that an earlier failed choice may have left.
  BlankPrompt(app.platform, kPromptRow2);
  // The index and the name shown change only once the record has been replaced, so a failed read
  // leaves all three as they were.
  app.settings.printerIndex = index;
  WriteName(app.platform, kCurrentRow, index);
}

// PRINT and CANCEL only set the leave value, which ends the loop in RunSelection; the job itself
// starts later, in PrintCommand.
void Return(SelectionScreen& screen) {
  switch (screen.focus) {
    case Focus::List:
      ChoosePrinter(screen);
      return;
    case Focus::Print:
      screen.leave = Leave::Print;
      return;
    case Focus::Cancel:
      screen.leave = Leave::Cancel;
      return;
  }
}

// ESC and every key not named above are ignored: the screen is left through CANCEL.
Leave RunSelection(App& app) {
  SelectionScreen screen{app};
  DrawScreen(screen);
  while (screen.leave == Leave::Stay) {
    app.platform.FlushKeys();
    const Key key = app.platform.ReadKey();
    // RETURN is not in the key table, so it is looked at only when the table had no action for the
    // key.
    if (DispatchKey(kSelectionKeys, key, screen)) continue;
    if (key.character == kCharReturn) Return(screen);
  }
  return screen.leave;
}

}  // namespace

// CANCEL skips the job but does not undo a printer already chosen with RETURN. The menu row is put
// back last, after the redraw.
void PrintCommand(App& app) {
  const uint8_t menuRow = app.shell.menuRow;
  if (RunSelection(app) == Leave::Print) RunPrintJob(app);
  RefreshView(app, Refresh::Plain);
  app.shell.menuRow = menuRow;
}

}  // namespace vellomir
