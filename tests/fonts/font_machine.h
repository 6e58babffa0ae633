// Helpers for the font tests: font files built with the program's own layout functions, and a
// machine in graphics mode for calling the font commands directly.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "fonts/font_layout.h"
#include "shell/screen.h"
#include "support/test_machine.h"

namespace vellomir::testing {

constexpr uint8_t kGraphicsVideoMode = 6;

// The bytes of a new font (clear glyphs, advance hSize) that a test then draws into.
struct FontBytes {
  FontBytes(int hSize, int vSize) : bytes(static_cast<size_t>(FontFileBytes(vSize))) {
    MakeNewFont(bytes.data(), hSize, vSize);
  }
  MutableFontView View() { return MutableFontView(bytes.data()); }
  uint8_t* Row(int code, int row) { return View().GlyphRows(code) + kGlyphRowBytes * row; }
  FontBytes& Advance(int code, int dots) {
    View().Advance(code) = static_cast<uint8_t>(dots);
    return *this;
  }

  std::vector<uint8_t> bytes;
};

struct FontMachine {
  FontMachine() {
    machine.platform().SetVideoMode(kGraphicsVideoMode);
    machine.platform().SetSearchArea(app().shell.searchArea.data());
  }

  App& app() { return machine.app(); }
  Platform& platform() { return machine.platform(); }
  FontMachine& Type(std::string_view script) {
    machine.Type(script);
    return *this;
  }
  // Runs the command until it returns (true) or the keys run out at a wait (false).
  bool Run(const std::function<void(App&)>& command) {
    return machine.RunWithApp(command).end == RunEnd::Returned;
  }
  // Puts the font in the active font under `name` ("SMALL   .chr").
  void MakeActive(const FontBytes& font, const char* name) {
    std::copy(font.bytes.begin(), font.bytes.end(), app().font.buffer.begin());
    std::copy_n(name, app().font.name.size(), app().font.name.begin());
  }
  std::string FontName() { return std::string(app().font.name.data()); }
  std::vector<uint8_t> FontFile(const std::string& name) { return machine.drive().ReadFile(name); }
  uint8_t Screen(int line, int column) { return ScreenLineBytes(platform(), line)[column]; }
  // The shown text of a prompt row without the blanks that pad it.
  std::string Prompt(int row) {
    std::string text = machine.Text(row, kPromptColumn, kPromptWidth);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  TestMachine machine;
};

}  // namespace vellomir::testing
