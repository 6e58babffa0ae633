// Walking the ordinary files of the current directory that match a pattern, in the order the
// search returns them, one base name at a time.
#pragma once

#include "shell/file_name_list.h"

namespace vellomir {

struct App;

// Starts a search through the shell's search area; true when a file matches.
bool FindFirstFile(App& app, const char* pattern);
// The next match of the search in progress; false when there is none.
bool FindNextFile(App& app);
// The found file's name without its extension, padded with blanks: "DOG.PG1" gives
// "DOG     ", "README" gives "README  ".
ListedName FoundBaseName(const App& app);

}  // namespace vellomir
