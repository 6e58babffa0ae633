// The default font: hSize, vSize, a 5-byte cell mask, then for each code 32..126 a glyph of
// vSize rows of 5 bytes (40 dots, bit 7 of the first byte leftmost, a set bit ink) and its
// advance. A 16-row font is 7 + 95 x 81 = 7,702 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "source_text.h"

namespace vellomir::resources {

// Builds the file from a source of one `font WIDTH HEIGHT` line and 95 `glyph CODE ADVANCE`
// lines, each followed by HEIGHT art rows WIDTH dots wide.
std::optional<std::vector<uint8_t>> BuildFont(const SourceText& source);

}  // namespace vellomir::resources
