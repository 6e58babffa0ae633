// The main screen picture: the 16,384 bytes of the video memory in the 640 x 200 two-colour
// mode. Screen line y starts at byte 8,192 x (y mod 2) + 80 x (y / 2); bit 7 of a byte is the
// leftmost of its 8 dots and a set bit a lit one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "source_text.h"

namespace vellomir::resources {

constexpr int kScreenFileBytes = 16384;

// Builds the picture from `keep`, `box`, `line`, `text` and `menu` lines; fails if anything
// drawn falls in a kept area or a menu row is missing.
std::optional<std::vector<uint8_t>> BuildScreen(const SourceText& source);

}  // namespace vellomir::resources
