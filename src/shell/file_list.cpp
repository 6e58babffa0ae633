// ListFiles: the names of one kind of file in columns over the view window.
#include <algorithm>
#include <array>
#include <string_view>

#include "platform/platform.h"
#include "shell/file_picker.h"
#include "shell/file_search.h"
#include "shell/screen.h"
#include "shell/screen_layout.h"
#include "shell/shell_state.h"

namespace vellomir {
namespace {

struct ListedKind {
  const char* pattern;
  std::string_view title;
};

// The order follows FileListKind, whose value is the index: Designs is 2 and selects "*.pg1".
constexpr std::array<ListedKind, 4> kListedKinds = {{
    {"*.*", "Current Files on "},
    {"*.sym", "Current Template Files on "},
    {"*.pg1", "Current Design Files on "},
    {"*.chr", "Current Font Files on "},
}};

constexpr int kTitleRow = 2;
constexpr int kListColumn = 20;
constexpr int kFirstListRow = 4;
constexpr int kNamesPerColumn = 12;  // rows 4..15
// A name fills 8 of the 10 cells, so two blank cells part the columns and the last column ends at
// 77.
constexpr int kColumnSpacing = 10;
constexpr int kColumnsPerScreen = 6;                                  // columns 20, 30, ... 70
constexpr int kNamesPerScreen = kNamesPerColumn * kColumnsPerScreen;  // 72
// The title line stays inside the view window, so a deep directory never wraps onto the menu.
constexpr int kTitleLineChars = kViewRightColumn - kListColumn + 1;

// "Current Design Files on C:FONTS\OLD"; only the letter and the colon at the root.
void WriteTitleLine(Platform& platform, const ListedKind& kind) {
  std::array<char, kTitleLineChars> line{};
  size_t length = 0;
  // Copies what still fits and drops the rest, so a long directory is cut at the line's end.
  auto append = [&](std::string_view text) {
    const size_t room = line.size() - length;
    const size_t taken = std::min(room, text.size());
    std::copy_n(text.begin(), taken, line.begin() + length);
    length += taken;
  };
  char directory[kDirectoryBytes] = {};
  platform.CurrentDirectory(0, directory);
  // Drive 0 is A and 2 is C. The array has no closing zero, so it is passed on with its size.
  const char drive[] = {char('A' + platform.CurrentDrive()), ':'};
  append(kind.title);
  append({drive, sizeof drive});
  append(directory);
  WriteTextAt(platform, kTitleRow, kListColumn, {line.data(), length});
}

void StartScreen(Platform& platform, const ListedKind& kind) {
  ClearView(platform);
  WriteTitleLine(platform, kind);
}

// Slots run down a column before moving right: slot 26 is written at row 4 + 2 = 6, column 20 + 10
// x 2 = 40.
void WriteListedName(Platform& platform, const ShellState& shell, int slot) {
  const ListedName name = FoundBaseName(shell);
  WriteTextAt(platform, kFirstListRow + slot % kNamesPerColumn,
              kListColumn + kColumnSpacing * (slot / kNamesPerColumn), {name.data(), name.size()});
}

}  // namespace

void ListFiles(Platform& platform, ShellState& shell, FileListKind kind) {
  // The remainder keeps the index inside the table even for a value outside the enum.
  const ListedKind& listed = kListedKinds[static_cast<size_t>(kind) % kListedKinds.size()];
  BlankPrompt(platform, kPromptRow1);
  BlankPrompt(platform, kPromptRow2);
  BlankPrompt(platform, kPromptRow3);
  StartScreen(platform, listed);
  int slot = 0;
  for (bool found = FindFirstFile(platform, shell, listed.pattern); found;
       found = FindNextFile(platform)) {
    // Tested only once a further file is in hand, so exactly 72 names end without the pause. The
    // 73rd waits in the search area for the key and then takes slot 0 of a fresh screen.
    if (slot == kNamesPerScreen) {
      WritePrompt(platform, kPromptRow1, "There are more files. Press any key to continue.",
                  Bell::After, 60);
      platform.ReadKey();
      BlankPrompt(platform, kPromptRow1);
      StartScreen(platform, listed);
      slot = 0;
    }
    WriteListedName(platform, shell, slot++);
  }
}

}  // namespace vellomir
