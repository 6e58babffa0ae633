// A host file read whole for a conversion: only a regular file, and none past a size no
// picture reaches, so a pipe, a device or a huge file is refused rather than waited on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellomir {

// False with `error` the reason ("no such file", "not a file", ...).
bool ReadInputFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace vellomir
