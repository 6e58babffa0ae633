// PickFile: a framed list of the matching names with a highlight bar; RETURN chooses.
#include "shell/file_picker.h"

#include <algorithm>

#include "shell/app.h"
#include "shell/file_search.h"
#include "shell/key_actions.h"
#include "shell/screen.h"
#include "shell/screen_layout.h"

namespace vellomir {
namespace {

constexpr int kFirstNameRow = 3;
constexpr int kLastNameRow = 16;
constexpr int kNameRows = kLastNameRow - kFirstNameRow + 1;  // 14
constexpr int kNameColumn = 46;
constexpr int kBarColumn = 45;
constexpr int kBarWidthBytes = 10;
constexpr TextWindow kFrameCells = {2, 43, 17, 56};
constexpr TextWindow kNameCells = {kFirstNameRow, kBarColumn, kLastNameRow,
                                   kBarColumn + kBarWidthBytes - 1};

struct Box {
  int x1, y1, x2, y2;
};
// The frame: an outer line, a band across the top, the list's border and a band at the foot.
constexpr Box kFrameBoxes[] = {
    {342, 18, 457, 140}, {343, 19, 456, 21}, {343, 22, 456, 136}, {343, 137, 456, 139}};

void CollectNames(App& app, const char (&pattern)[kPatternBytes]) {
  // The search reads up to a zero, which a caller's buffer might lack.
  char terminated[kPatternBytes];
  std::copy_n(pattern, kPatternBytes - 1, terminated);
  terminated[kPatternBytes - 1] = 0;
  FileNameList& list = app.shell.fileNames;
  list.count = 0;
  list.truncated = false;
  for (bool found = FindFirstFile(app, terminated); found; found = FindNextFile(app)) {
    if (list.count == kFileNameListCapacity) {
      list.truncated = true;
      break;
    }
    list.names[list.count++] = FoundBaseName(app);
  }
}

void WriteName(App& app, int row, int index) {
  const ListedName& name = app.shell.fileNames.names[index];
  WriteTextAt(app.platform, row, kNameColumn, {name.data(), name.size()});
}

void ToggleBar(App& app, int row) {
  DrawHighlightBar(app.platform, kCellLines * row, kBarColumn, kBarWidthBytes, kCellLines);
}

void DrawPicker(App& app) {
  app.platform.ScrollWindowUp(kFrameCells, 0);
  for (const Box& box : kFrameBoxes) {
    DrawScreenBox(app.platform, box.x1, box.y1, box.x2, box.y2, PlotMode::Set);
  }
  const int shown = std::min(app.shell.fileNames.count, kNameRows);
  for (int i = 0; i < shown; ++i) WriteName(app, kFirstNameRow + i, i);
  WritePrompt(app.platform, kPromptRow2,
              "Highlight filename and press [RETURN] to load, [ESC] to exit.");
  if (app.shell.fileNames.truncated) {
    WritePrompt(app.platform, kPromptRow3, "Only the first 500 files are shown.");
  }
}

// The picker while it runs: the name on the first list row and the highlighted row.
struct Picker {
  App& app;
  int top = 0;
  int row = kFirstNameRow;
  int Index() const { return row - kFirstNameRow + top; }
};

void MoveUp(Picker& picker) {
  App& app = picker.app;
  if (picker.row > kFirstNameRow) {
    ToggleBar(app, picker.row);
    ToggleBar(app, --picker.row);
    return;
  }
  if (picker.top == 0) return;
  ToggleBar(app, picker.row);
  app.platform.ScrollWindowDown(kNameCells, 1);
  WriteName(app, kFirstNameRow, --picker.top);
  ToggleBar(app, picker.row);
}

void MoveDown(Picker& picker) {
  App& app = picker.app;
  const int count = app.shell.fileNames.count;
  if (picker.row < kLastNameRow) {
    if (picker.Index() == count - 1) return;
    ToggleBar(app, picker.row);
    ToggleBar(app, ++picker.row);
    return;
  }
  if (picker.top == count - kNameRows) return;
  ToggleBar(app, picker.row);
  app.platform.ScrollWindowUp(kNameCells, 1);
  ++picker.top;
  WriteName(app, kLastNameRow, picker.top + kNameRows - 1);
  ToggleBar(app, picker.row);
}

// The note about a cut list belongs to the picker and goes with it.
Pick Leave(App& app, Pick pick) {
  if (app.shell.fileNames.truncated) BlankPrompt(app.platform, kPromptRow3);
  return pick;
}

constexpr auto kPickerKeys =
    KeyActionsOf<Picker>({{KeyCommand::Up, MoveUp}, {KeyCommand::Down, MoveDown}});

}  // namespace

Pick PickFile(App& app, char (&pattern)[kPatternBytes]) {
  CollectNames(app, pattern);
  if (app.shell.fileNames.count == 0) {
    WritePrompt(app.platform, kPromptRow2,
                "\aNo files to choose from, check path. Press a key to continue.");
    app.platform.FlushKeys();
    app.platform.ReadKey();
    return Pick::Cancelled;
  }
  DrawPicker(app);
  Picker picker{app};
  ToggleBar(app, picker.row);
  for (;;) {
    app.platform.FlushKeys();
    const Key key = app.platform.ReadKey();
    if (DispatchKey(kPickerKeys, key, picker)) continue;
    if (key.character == kCharEscape) return Leave(app, Pick::Cancelled);
    if (key.character == kCharReturn) {
      const ListedName& name = app.shell.fileNames.names[picker.Index()];
      std::copy(name.begin(), name.end(), pattern);
      return Leave(app, Pick::Chosen);
    }
  }
}

}  // namespace vellomir
