// Helpers of the tool tests: the whole program typed from the main menu, with the page saved
// at the end and read back from its file, so that a scenario checks what a user would keep.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/app.h"
#include "page/page_code.h"
#include "page/page_file.h"
#include "page/page_buffer.h"
#include "support/menu_keys.h"
#include "support/test_machine.h"

namespace vellomir::testing {

using PageDot = std::pair<int, int>;
using PageDots = std::set<PageDot>;

inline std::string Steps(const char* key, int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += std::string(key) + " ";
  return keys;
}

inline bool IsLit(const PageBuffer& page, int x, int y) {
  return (page.Line(y)[x / 8] & (0x80 >> (x % 8))) != 0;
}

inline PageDots LitDots(const PageBuffer& page) {
  PageDots dots;
  for (int y = 0; y < kPageHeightLines; ++y) {
    for (int k = 0; k < kPageWidthBytes; ++k) {
      if (page.Line(y)[k] == 0) continue;
      for (int x = 8 * k; x < 8 * k + 8; ++x) {
        if (IsLit(page, x, y)) dots.insert({x, y});
      }
    }
  }
  return dots;
}

struct ToolMachine {
  TestMachine machine;

  App& app() { return machine.app(); }

  // Names the design T, opens `command` (a menu row's name), types `keys` in it, then (once it
  // is back at the menu on that row) saves the page. `prepare` runs on the App before the menu
  // starts.
  void RunAndSave(std::string_view command, std::string_view keys,
                  const std::function<void(App&)>& prepare = {}) {
    std::string script = MenuKeys("Name Design") + " \"T\" Enter Enter Enter ";
    script += MenuKeys(command, "Name Design") + " ";
    script += std::string(keys) + " ";
    script += MenuKeys("Save Page", command);
    machine.Type(script);
    EXPECT_EQ(machine.RunMenu(prepare).end, RunEnd::Stopped);
  }
  // Only into `command` (from the top row), until the keys run out.
  void Run(std::string_view command, std::string_view keys,
           const std::function<void(App&)>& prepare = {}) {
    machine.Type(MenuKeys(command) + " " + std::string(keys));
    EXPECT_EQ(machine.RunMenu(prepare).end, RunEnd::Stopped);
  }

  // The page as its file T.PG1 holds it.
  std::unique_ptr<PageBuffer> SavedPage() {
    auto page = std::make_unique<PageBuffer>();
    std::vector<uint8_t> file;
    for (const auto& entry : std::filesystem::directory_iterator(machine.drive().Path())) {
      const std::string name = entry.path().filename().string();
      if (name == "T.PG1" || name == "t.pg1" || name == "T.pg1") {
        file = machine.drive().ReadFile(name);
      }
    }
    EXPECT_GT(file.size(), size_t{kPageHeaderBytes});
    if (file.size() <= size_t{kPageHeaderBytes}) return page;
    PageDecoder decoder;
    DecodePage(file.data() + kPageHeaderBytes, file.size() - kPageHeaderBytes, decoder, *page);
    return page;
  }
  PageDots SavedDots() { return LitDots(*SavedPage()); }

  std::string Prompt(int row) {
    std::string text = machine.Text(row, 18, 61);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
};

}  // namespace vellomir::testing
