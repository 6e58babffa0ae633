// The default template: a 62 x 128-byte picture (the size of the view window, a set bit
// ink) followed by 64 index entries of 4 bytes: column (17 + picture byte column, 0 ends the
// list), line (16 + picture row), width in bytes, height in lines. 8,192 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "source_text.h"

namespace vellomir::resources {

constexpr int kTemplateFileBytes = 8192;

// Builds the template from `symbol "name"` lines, each followed by its art, and `row` lines
// that start a new shelf. Symbols are packed in shelves from the top left, in the order
// given, each as many bytes wide as its art needs (the art centred in them); a shelf is as
// tall as its tallest symbol and shelves are one line apart. So the index is in reading
// order and no two symbols overlap.
std::optional<std::vector<uint8_t>> BuildTemplate(const SourceText& source);

}  // namespace vellomir::resources
