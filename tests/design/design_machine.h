// Helpers of the design tests: a test machine whose application object runs the commands or
// the whole main menu, the page files on its drive, and page files built from their parts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "page/page_file.h"
#include "app/app.h"
#include "support/test_machine.h"

namespace vellomir::testing {

using Bytes = std::vector<uint8_t>;

inline std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A fixture of tests/fixtures/design.
inline Bytes DesignFixture(const std::string& name) {
  std::ifstream in(std::string(VELLOMIR_TEST_FIXTURES) + "/design/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The 85 header bytes: author and title padded with blanks.
inline Bytes PageHeader(std::string author, std::string title) {
  author.resize(kAuthorChars, ' ');
  title.resize(kTitleChars, ' ');
  Bytes header(author.begin(), author.end());
  header.insert(header.end(), title.begin(), title.end());
  return header;
}

inline Bytes PageFileOf(const std::string& author, const std::string& title, const Bytes& code) {
  Bytes file = PageHeader(author, title);
  file.insert(file.end(), code.begin(), code.end());
  return file;
}

struct DesignMachine {
  TestMachine machine;

  App& app() { return machine.app(); }
  const TempDrive& drive() const { return machine.drive(); }

  // The command on the machine's application object; true when it returned by itself rather
  // than waiting for a key the script does not have.
  bool Run(void (*command)(App&)) { return machine.RunWithApp(command).end == RunEnd::Returned; }
  // Start-up and the main menu with `keys`, until they run out.
  void RunMenu(std::string_view keys) {
    machine.Type(keys);
    EXPECT_EQ(machine.RunMenu().end, RunEnd::Stopped);
  }

  // The names of the files on drive C:, upper case, sorted, subfolders included.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive().Path())) {
      if (entry.is_regular_file()) {
        names.push_back(Upper(std::filesystem::relative(entry.path(), drive().Path()).string()));
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // The bytes of the file whose DOS name is `dosName` ("CAT.PG1"), whatever its case on the
  // host; empty when there is none.
  Bytes FileBytes(const std::string& dosName) const {
    for (const auto& entry : std::filesystem::directory_iterator(drive().Path())) {
      if (Upper(entry.path().filename().string()) == Upper(dosName)) {
        return drive().ReadFile(entry.path().filename().string());
      }
    }
    ADD_FAILURE() << "no file " << dosName;
    return {};
  }
  void WriteFile(const std::string& name, const Bytes& bytes) const {
    drive().WriteFile(name, bytes);
  }

  std::string Prompt(int row) const { return machine.Text(row, kPromptColumn, kPromptWidth); }
};

// The text padded with blanks to a prompt row's 61 characters.
inline std::string PromptText(std::string text) {
  text.resize(kPromptWidth, ' ');
  return text;
}

}  // namespace vellomir::testing
