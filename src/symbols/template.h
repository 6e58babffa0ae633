// The active template: a picture the size of the view window and an index of up to 64 symbol
// rectangles, kept in one buffer laid out exactly as the 8,192-byte file.
#pragma once

#include <array>
#include <cstdint>

#include "shell/screen_layout.h"

namespace vellomir {

constexpr int kTemplateFileBytes = 8192;
constexpr int kTemplatePictureBytes = kViewImageBytes;  // 7,936: 128 rows of 62 bytes
constexpr int kTemplateSlots = 64;
constexpr int kSymbolEntryBytes = 4;

// A symbol's rectangle in screen terms: column 17..78 and line 16..143 of its top-left byte.
struct Symbol {
  uint8_t column = 0;  // 0 ends the list, 1 marks a deleted entry
  uint8_t line = 0;
  uint8_t width = 0;   // bytes
  uint8_t height = 0;  // lines
};
constexpr uint8_t kSymbolEndColumn = 0;
constexpr uint8_t kSymbolDeletedColumn = 1;

// The limit on the symbols the template editor makes: at most 32 bytes wide (the canvas's 31
// and the blank column) and 64 lines tall. A 16 x 32 symbol may be doubled once (32 x 64), not
// twice; a 2 x 40 one not at all (4 x 80).
constexpr int kSymbolMaxWidthBytes = 32;
constexpr int kSymbolMaxHeightLines = 64;
constexpr bool KeepsSymbolLimit(int widthBytes, int heightLines) {
  return widthBytes <= kSymbolMaxWidthBytes && heightLines <= kSymbolMaxHeightLines;
}

struct Template {
  std::array<uint8_t, kTemplateFileBytes> file{};  // picture, then the 64 entries
  std::array<char, 12> name = {'d', 'e', 'f', 'a', 'u', 'l', 't', ' ', '.', 's', 'y', 'm'};
  uint8_t entryCount = 0;  // slots before the end marker, deleted ones included
  bool modified = false;
  uint8_t currentEntry = 0;

  uint8_t* Picture() { return file.data(); }
  const uint8_t* Picture() const { return file.data(); }
  Symbol Entry(int slot) const {
    const uint8_t* e = file.data() + kTemplatePictureBytes + kSymbolEntryBytes * slot;
    return {e[0], e[1], e[2], e[3]};
  }
  void SetEntry(int slot, Symbol symbol) {
    uint8_t* e = file.data() + kTemplatePictureBytes + kSymbolEntryBytes * slot;
    e[0] = symbol.column, e[1] = symbol.line, e[2] = symbol.width, e[3] = symbol.height;
  }
};

}  // namespace vellomir
