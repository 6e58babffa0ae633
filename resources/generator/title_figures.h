// The title drawing: two figures, each a chain of dots drawn one after another at start-up,
// stored as (dx, dy) pairs of signed bytes, dx first: figure 1's 717 steps, then figure 2's
// 800 (3,034 bytes). Figure 1 starts at (45, 90) and figure 2 at (350, 63).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "source_text.h"

namespace vellomir::resources {

// Builds the file from a source of figures, each a path of smooth curves and straight
// lines. The path is walked at an even pace and cut into exactly the figure's number of
// steps, so every step moves by at most 2 dots across and down; the generator fails if a
// path is too long for that or a dot leaves the figure's bounds.
std::optional<std::vector<uint8_t>> BuildTitle(const SourceText& source);

}  // namespace vellomir::resources
