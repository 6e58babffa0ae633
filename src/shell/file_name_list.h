// The names a file search found, as the file picker lists them.
#pragma once

#include <array>
#include <cstdint>

namespace vellomir {

constexpr int kListedNameChars = 8;  // a base name, padded with blanks
constexpr int kFileNameListCapacity = 500;

using ListedName = std::array<char, kListedNameChars>;

struct FileNameList {
  std::array<ListedName, kFileNameListCapacity> names{};
  int count = 0;
  // More files matched than the list holds; the first kFileNameListCapacity in search order
  // are kept.
  bool truncated = false;
};

}  // namespace vellomir
