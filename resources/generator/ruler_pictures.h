// The ruler pictures: a horizontal ruler of 11 rows of 120 bytes (one byte column per page
// byte column), then a vertical ruler of 1,088 entries of 2 bytes (one per page line);
// 3,496 bytes in all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source_text.h"

namespace vellomir::resources {

constexpr int kRulerFileBytes = 3496;

struct RulerFile {
  std::string fileName;
  std::vector<uint8_t> bytes;
};

// Builds every ruler the source describes (`ruler`, `mark` and `digit` lines).
std::optional<std::vector<RulerFile>> BuildRulers(const SourceText& source);

}  // namespace vellomir::resources
