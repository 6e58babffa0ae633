// PickFile: a framed list of the matching names with a highlight bar; RETURN chooses.
#include "shell/file_picker.h"

#include <algorithm>

#include "platform/platform.h"
#include "shell/file_search.h"
#include "shell/key_actions.h"
#include "shell/screen.h"
#include "shell/screen_layout.h"
#include "shell/shell_state.h"

namespace vellomir {
namespace {

constexpr int kFirstNameRow = 3;
constexpr int kLastNameRow = 16;
constexpr int kNameRows = kLastNameRow - kFirstNameRow + 1;  // 14
constexpr int kNameColumn = 46;
constexpr int kBarColumn = 45;
constexpr int kBarWidthBytes = 10;
constexpr TextWindow kFrameCells = {2, 43, 17, 56};
// The cells that scroll: the name rows at the bar's width, columns 45 to 54, which is one cell
// more than a name on each side.
constexpr TextWindow kNameCells = {kFirstNameRow, kBarColumn, kLastNameRow,
                                   kBarColumn + kBarWidthBytes - 1};

struct Box {
  int x1, y1, x2, y2;
};
// The frame: an outer line, a band across the top, the list's border and a band at the foot.
constexpr Box kFrameBoxes[] = {
    {342, 18, 457, 140}, {343, 19, 456, 21}, {343, 22, 456, 136}, {343, 137, 456, 139}};

void CollectNames(Platform& platform, ShellState& shell, const char (&pattern)[kPatternBytes]) {
  // The search reads up to a zero, which a caller's buffer might lack.
  char terminated[kPatternBytes];
  // Takes the first 12 characters and adds the closing zero in the copy, leaving the caller's
  // pattern untouched.
  std::copy_n(pattern, kPatternBytes - 1, terminated);
  terminated[kPatternBytes - 1] = 0;
  FileNameList& list = shell.fileNames;
  list.count = 0;
  list.truncated = false;
  for (bool found = FindFirstFile(platform, shell, terminated); found;
       found = FindNextFile(platform)) {
    // A full list counts as cut only when another match turns up: 500 matches leave truncated
    // false, the 501st sets it.
    if (list.count == kFileNameListCapacity) {
      list.truncated = true;
      break;
    }
    list.names[list.count++] = FoundBaseName(shell);
  }
}

void WriteName(Platform& platform, const ShellState& shell, int row, int index) {
  const ListedName& name = shell.fileNames.names[index];
  WriteTextAt(platform, row, kNameColumn, {name.data(), name.size()});
}

// A second call for the same row takes the bar off again, so each move pairs a call for the old
// row with one for the new.
void ToggleBar(Platform& platform, int row) {
  DrawHighlightBar(platform, kCellLines * row, kBarColumn, kBarWidthBytes, kCellLines);
}

void DrawPicker(Platform& platform, const ShellState& shell) {
  platform.ScrollWindowUp(kFrameCells, 0);
  for (const Box& box : kFrameBoxes) {
    DrawScreenBox(platform, box.x1, box.y1, box.x2, box.y2, PlotMode::Set);
  }
  const int shown = std::min(shell.fileNames.count, kNameRows);
  for (int i = 0; i < shown; ++i) WriteName(platform, shell, kFirstNameRow + i, i);
  WritePrompt(platform, kPromptRow2,
              "Highlight filename and press [RETURN] to load, [ESC] to exit.");
  if (shell.fileNames.truncated) {
    WritePrompt(platform, kPromptRow3, "Only the first 500 files are shown.");
  }
}

// The picker while it runs: the name on the first list row and the highlighted row.
struct Picker {
  Platform& platform;
  ShellState& shell;
  int top = 0;
  int row = kFirstNameRow;
  // The highlighted name's place in the list: top 10 and row 5 give 5 - 3 + 10 = 12. The moves
  // keep it within 0..count - 1, which the lookup on RETURN relies on.
  int Index() const { return row - kFirstNameRow + top; }
};

void MoveUp(Picker& picker) {
  Platform& platform = picker.platform;
  ShellState& shell = picker.shell;
  if (picker.row > kFirstNameRow) {
    ToggleBar(platform, picker.row);
    ToggleBar(platform, --picker.row);
    return;
  }
  if (picker.top == 0) return;
  // On the first row the list moves instead of the bar. The bar comes off before the scroll, or it
  // would travel down with the name; the freed row then gets the name at the new top.
  ToggleBar(platform, picker.row);
  platform.ScrollWindowDown(kNameCells, 1);
  WriteName(platform, shell, kFirstNameRow, --picker.top);
  ToggleBar(platform, picker.row);
}

void MoveDown(Picker& picker) {
  Platform& platform = picker.platform;
  ShellState& shell = picker.shell;
  const int count = shell.fileNames.count;
  if (picker.row < kLastNameRow) {
    // A list shorter than the window ends before the last row: with 5 names the bar stops at row
    // 7.
    if (picker.Index() == count - 1) return;
    ToggleBar(platform, picker.row);
    ToggleBar(platform, ++picker.row);
    return;
  }
  // The last row is reached only with at least 14 names, so the difference is not negative. With
  // 20 names top stops at 6, where the last row shows index 19.
  if (picker.top == count - kNameRows) return;
  ToggleBar(platform, picker.row);
  platform.ScrollWindowUp(kNameCells, 1);
  ++picker.top;
  WriteName(platform, shell, kLastNameRow, picker.top + kNameRows - 1);
  ToggleBar(platform, picker.row);
}

// The note about a cut list belongs to the picker and goes with it.
Pick Leave(Platform& platform, const ShellState& shell, Pick pick) {
  if (shell.fileNames.truncated) BlankPrompt(platform, kPromptRow3);
  return pick;
}

constexpr auto kPickerKeys =
    KeyActionsOf<Picker>({{KeyCommand::Up, MoveUp}, {KeyCommand::Down, MoveDown}});

}  // namespace

// The pattern is written only when a name is chosen, so after Cancelled it still holds what the
// caller passed.
Pick PickFile(Platform& platform, ShellState& shell, char (&pattern)[kPatternBytes]) {
  CollectNames(platform, shell, pattern);
  if (shell.fileNames.count == 0) {
    WritePrompt(platform, kPromptRow2,
                "\aNo files to choose from, check path. Press a key to continue.");
    platform.FlushKeys();
    platform.ReadKey();
    return Pick::Cancelled;
  }
  DrawPicker(platform, shell);
  Picker picker{platform, shell};
  ToggleBar(platform, picker.row);
  for (;;) {
    // Drops keys that piled up during the last redraw, so a held arrow does not keep the bar
    // moving after its release.
    platform.FlushKeys();
    const Key key = platform.ReadKey();
    if (DispatchKey(kPickerKeys, key, picker)) continue;
    if (key.character == kCharEscape) return Leave(platform, shell, Pick::Cancelled);
    if (key.character == kCharReturn) {
      const ListedName& name = shell.fileNames.names[picker.Index()];
      // Overwrites just the first 8 characters, so the extension and its zero stay.
      std::copy(name.begin(), name.end(), pattern);
      return Leave(platform, shell, Pick::Chosen);
    }
  }
}

}  // namespace vellomir
