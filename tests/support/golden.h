// Comparing results with the expected files in tests/golden. A missing expected file is
// written from this run as a candidate (review it, then commit it) and the check fails; a
// mismatch writes NAME-actual.EXT beside the expected file for a look and fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace vellomir::testing {

// Any file: the bytes must be equal.
::testing::AssertionResult MatchesGoldenFile(std::string_view fileName,
                                             const std::vector<uint8_t>& actual);

// A 1-bit picture, rows of `widthBytes` bytes top first, bit 7 the leftmost dot, a set bit
// lit; kept as a binary PBM ("NAME.pbm"), where a lit dot is white (a 0 bit). A mismatch
// names the number of differing dots and the first of them.
::testing::AssertionResult MatchesGoldenPicture(std::string_view name,
                                                const std::vector<uint8_t>& rows, int widthBytes,
                                                int heightLines);

// The binary PBM of such a picture.
std::vector<uint8_t> EncodePbm(const std::vector<uint8_t>& rows, int widthBytes, int heightLines);

}  // namespace vellomir::testing
