// Showing and choosing the files of the current directory.
#pragma once

#include <cstdint>

namespace vellomir {

class Platform;
struct ShellState;

enum class FileListKind : uint8_t { All = 0, Templates = 1, Designs = 2, Fonts = 3 };
// Lists the names of one kind in columns in the view window, with the drive and directory.
void ListFiles(Platform& platform, ShellState& shell, FileListKind kind);

enum class Pick { Chosen, Cancelled };
constexpr int kPatternBytes = 13;  // "????????.EXT" and a zero
// Lets the user choose a file matching `pattern` ("????????.PG1"); on Chosen the chosen base
// name, padded with blanks to 8 characters, replaces the question marks ("DOG     .PG1").
// When more files match than the list holds, the first in search order are offered and prompt
// row 21 says so until the picker is left.
Pick PickFile(Platform& platform, ShellState& shell, char (&pattern)[kPatternBytes]);

}  // namespace vellomir
