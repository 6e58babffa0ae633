// Walking the ordinary files of the current directory that match a pattern, in the order the
// search returns them, one base name at a time.
#pragma once

#include "shell/file_name_list.h"

namespace vellomir {

class Platform;
struct ShellState;

// Starts a search through the shell's search area; true when a file matches.
bool FindFirstFile(Platform& platform, ShellState& shell, const char* pattern);
// The next match of the search in progress; false when there is none.
bool FindNextFile(Platform& platform);
// The found file's name without its extension, padded with blanks: "DOG.PG1" gives
// "DOG     ", "README" gives "README  ".
ListedName FoundBaseName(const ShellState& shell);

}  // namespace vellomir
