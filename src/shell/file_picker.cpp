// PickFile: a framed list of the matching names with a highlight bar; RETURN chooses.
#include "shell/file_picker.h"

#include <algorithm>

#include "shell/app.h"
#include "shell/file_search.h"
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

void CollectNames(App& app, const char* pattern) {
  FileNameList& list = app.shell.fileNames;
  list.count = 0;
  list.truncated = false;
  for (bool found = FindFirstFile(app, pattern); found; found = FindNextFile(app)) {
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

// Where the bar is: the name on the first list row and the highlighted row.
struct PickerView {
  int top = 0;
  int row = kFirstNameRow;
  int Index() const { return row - kFirstNameRow + top; }
};

void MoveUp(App& app, PickerView& view) {
  if (view.row > kFirstNameRow) {
    ToggleBar(app, view.row);
    ToggleBar(app, --view.row);
    return;
  }
  if (view.top == 0) return;
  ToggleBar(app, view.row);
  app.platform.ScrollWindowDown(kNameCells, 1);
  WriteName(app, kFirstNameRow, --view.top);
  ToggleBar(app, view.row);
}

void MoveDown(App& app, PickerView& view) {
  const int count = app.shell.fileNames.count;
  if (view.row < kLastNameRow) {
    if (view.Index() == count - 1) return;
    ToggleBar(app, view.row);
    ToggleBar(app, ++view.row);
    return;
  }
  if (view.top == count - kNameRows) return;
  ToggleBar(app, view.row);
  app.platform.ScrollWindowUp(kNameCells, 1);
  ++view.top;
  WriteName(app, kLastNameRow, view.top + kNameRows - 1);
  ToggleBar(app, view.row);
}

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
  PickerView view;
  ToggleBar(app, view.row);
  for (;;) {
    app.platform.FlushKeys();
    const Key key = app.platform.ReadKey();
    if (key.character == 0) {
      const KeyCommand command = KeyCommandOf(key.scanCode);
      if (command == KeyCommand::Up) MoveUp(app, view);
      if (command == KeyCommand::Down) MoveDown(app, view);
    } else if (key.character == kCharEscape) {
      return Pick::Cancelled;
    } else if (key.character == kCharReturn) {
      const ListedName& name = app.shell.fileNames.names[view.Index()];
      std::copy(name.begin(), name.end(), pattern);
      return Pick::Chosen;
    }
  }
}

}  // namespace vellomir
