// The main menu's help: one page per menu row in the menu's order, then the page of the keys
// that work everywhere; each page three prompt rows of 61 characters, padded with blanks.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "source_text.h"

namespace vellomir::resources {

constexpr int kHelpPageCount = 17;  // rows 2..17, then the keys
constexpr int kHelpRows = 3;
constexpr int kHelpRowChars = 61;

// Builds the file from a source of `page "NAME"` lines (the name is for the reader), each
// followed by at most three `line "text"` lines of printable ASCII without '$'.
std::optional<std::vector<uint8_t>> BuildHelp(const SourceText& source);

}  // namespace vellomir::resources
