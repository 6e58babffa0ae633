// A font file (.chr) shown whole: its 95 glyphs in rows of 16, each twice its size in a grey
// frame of the cell (hSize x vSize), under the character it stands for, with a red mark
// below the frame at its advance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellomir {

// Refuses, with `error` set, a file whose sizes are not both 1..40 or that is shorter than its
// 95 glyphs, as the program refuses a font the user chooses.
bool FontSpecimenPng(const std::vector<uint8_t>& file, std::vector<uint8_t>& png,
                     std::string& error);

}  // namespace vellomir
