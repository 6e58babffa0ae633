// Helpers for the symbol tests: template files built entry by entry, and a test machine set up
// for calling the symbol commands directly.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "app/app.h"
#include "shell/screen.h"
#include "support/test_machine.h"
#include "symbols/template.h"

namespace vellomir {

// Entries compare and print field by field in test messages.
inline bool operator==(Symbol a, Symbol b) {
  return a.column == b.column && a.line == b.line && a.width == b.width && a.height == b.height;
}
inline void PrintTo(Symbol s, std::ostream* out) {
  *out << "{" << int{s.column} << ", " << int{s.line} << ", " << int{s.width} << ", "
       << int{s.height} << "}";
}

}  // namespace vellomir

namespace vellomir::testing {

constexpr uint8_t kGraphicsVideoMode = 6;

// The bytes of a template file, built entry by entry.
struct TemplateFile {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kTemplateFileBytes, 0);

  uint8_t& PictureByte(int row, int column) {
    return bytes[static_cast<size_t>(kViewWidthBytes * row + column)];
  }
  TemplateFile& Entry(int slot, Symbol symbol) {
    uint8_t* e = bytes.data() + kTemplatePictureBytes + kSymbolEntryBytes * slot;
    e[0] = symbol.column, e[1] = symbol.line, e[2] = symbol.width, e[3] = symbol.height;
    return *this;
  }
  Symbol EntryAt(int slot) const {
    const uint8_t* e = bytes.data() + kTemplatePictureBytes + kSymbolEntryBytes * slot;
    return {e[0], e[1], e[2], e[3]};
  }
  // A solid-edged box over the symbol's rectangle, so that every symbol shows ink.
  TemplateFile& Drawn(Symbol symbol, uint8_t fill = 0x81) {
    for (int y = 0; y < symbol.height; ++y) {
      for (int k = 0; k < symbol.width; ++k) {
        PictureByte(symbol.line - kViewTopLine + y, symbol.column - kViewLeftColumn + k) = fill;
      }
    }
    return *this;
  }
};

// A machine in graphics mode with its application object, for driving the symbol commands
// directly.
struct SymbolMachine {
  SymbolMachine() {
    machine.platform().SetVideoMode(kGraphicsVideoMode);
    machine.platform().SetSearchArea(app().shell.searchArea.data());
  }

  App& app() { return machine.app(); }
  Platform& platform() { return machine.platform(); }
  Template& Symbols() { return app().activeTemplate; }
  SymbolMachine& Type(std::string_view script) {
    machine.Type(script);
    return *this;
  }
  // Runs the command until it returns (true) or the keys run out at a wait (false).
  bool Run(const std::function<void(App&)>& command) {
    return machine.RunWithApp(command).end == RunEnd::Returned;
  }

  uint8_t Screen(int line, int column) { return ScreenLineBytes(platform(), line)[column]; }
  // The shown text of a prompt row without the blanks that pad it.
  std::string Prompt(int row) {
    std::string text = machine.Text(row, kPromptColumn, kPromptWidth);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // Whether the view window shows exactly the part of the page under the view.
  bool ViewShowsPage() {
    for (int k = 0; k < kViewHeightLines; ++k) {
      for (int c = 0; c < kViewWidthBytes; ++c) {
        if (Screen(kViewTopLine + k, kViewLeftColumn + c) !=
            app().page.Line(app().view.v + k)[app().view.h + c]) {
          return false;
        }
      }
    }
    return true;
  }

  TestMachine machine;
};

}  // namespace vellomir::testing
