/*
 * Each match is left in the shell's search area, which FindFirstFile must set before FindNextFile
 * is called, and FoundBaseName reads the latest match from there.
 */
#include "shell/file_search.h"

#include <algorithm>

#include "platform/platform.h"
#include "shell/shell_state.h"
#include "shell/text_field.h"

namespace vellomir {

constexpr int kFoundNameBytes = kSearchAreaBytes - kSearchNameOffset;  // 13, zero-ended

bool FindFirstFile(Platform& platform, ShellState& shell, const char* pattern) {
  platform.SetSearchArea(shell.searchArea.data());
  return platform.FindFirst(pattern);
}

bool FindNextFile(Platform& platform) {
  return platform.FindNext();
}

ListedName FoundBaseName(const ShellState& shell) {
  ListedName name = BlankField<kListedNameChars>();
  const uint8_t* found = shell.searchArea.data() + kSearchNameOffset;
  // At most 8 places are read, so a full 8-character name ends before its dot is reached.
  for (int i = 0; i < std::min(kFoundNameBytes, kListedNameChars); ++i) {
    if (found[i] == 0 || found[i] == '.') break;
    name[i] = static_cast<char>(found[i]);
  }
  return name;
}

}  // namespace vellomir
