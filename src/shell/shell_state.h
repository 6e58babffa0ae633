// What the shell itself keeps for the run: the menu row, where the program was started, the
// file-search area and the line-input buffer that most commands share.
#pragma once

#include <array>
#include <cstdint>

#include "platform/dos_files.h"
#include "shell/line_input.h"

namespace vellomir {

struct ShellState {
  uint8_t menuRow = 2;
  uint8_t startDrive = 0;
  std::array<char, kDirectoryBytes> startDirectory{};
  std::array<uint8_t, kSearchAreaBytes> searchArea{};
  EntryBuffer entry;
};

}  // namespace vellomir
