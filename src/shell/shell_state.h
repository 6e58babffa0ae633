// What the shell itself keeps for the run: the menu row, where the program was started, the
// file-search area, the line-input buffer that most commands share and the picker's names.
#pragma once

#include <array>
#include <cstdint>

#include "platform/dos_files.h"
#include "shell/file_name_list.h"
#include "shell/line_input.h"

namespace vellomir {

struct ShellState {
  uint8_t menuRow = 2;
  uint8_t startDrive = 0;
  std::array<char, kDirectoryBytes> startDirectory{};
  std::array<uint8_t, kSearchAreaBytes> searchArea{};
  EntryBuffer entry;
  FileNameList fileNames;  // the file picker's list
};

}  // namespace vellomir
