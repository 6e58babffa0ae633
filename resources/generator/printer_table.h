// The printer table: a 32-byte header and one 24-byte record per model, three zero-ended
// command fields of 8 bytes each (band header, job start, job end).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "source_text.h"

namespace vellomir::resources {

constexpr int kPrinterHeaderBytes = 32;
constexpr int kPrinterFieldBytes = 8;
constexpr int kPrinterModelCount = 12;

// Builds the file from a source of `header "text"` and, per model, `printer "name"` followed
// by `band`, `start` and `end` lines of hexadecimal command bytes.
std::optional<std::vector<uint8_t>> BuildPrinterTable(const SourceText& source);

}  // namespace vellomir::resources
