// The design in memory: its name, the page header (author and title) and the page counters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "page/page_buffer.h"
#include "page/page_file.h"
#include "shell/text_field.h"

namespace vellomir {

constexpr int kDesignNameChars = 8;
constexpr int kMaxPages = 9;
constexpr int kPageFileNameBytes = 13;  // "name    .pgN" and a zero

struct DesignState {
  // A name whose first character is a blank counts as no name.
  std::array<char, kDesignNameChars> designName = BlankField<kDesignNameChars>();
  AuthorField author = BlankField<kAuthorChars>();
  TitleField title = BlankField<kTitleChars>();
  uint8_t currentPage = 0;  // index 0..8 of the page in the page buffer
  uint8_t lastPage = 0;     // the design has lastPage + 1 pages
  bool fromDisk = false;
  // Page k + 1's file name; after a refused name these keep that name (see the name command).
  std::array<std::array<char, kPageFileNameBytes>, kMaxPages> pageFileNames = PageFileNames();
  // A page file passes through here whole, read or written.
  std::array<uint8_t, kPageFileMostBytes> pageFileBytes{};

 private:
  static std::array<std::array<char, kPageFileNameBytes>, kMaxPages> PageFileNames() {
    std::array<std::array<char, kPageFileNameBytes>, kMaxPages> names{};
    for (int k = 0; k < kMaxPages; ++k) {
      names[k] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '.', 'p', 'g', char('1' + k), 0};
    }
    return names;
  }
};

}  // namespace vellomir
