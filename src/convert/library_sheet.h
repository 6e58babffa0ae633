// A PRINTSHOP or PRINTMASTER graphics library shown whole: every shape (88 x 52 dots) twice
// its size in rows of 8, each with the number the template editor's shape import asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/settings.h"

namespace vellomir {

// Every shape that starts inside the file, numbered from 0; the last one, when the file cuts
// it short, is drawn as far as it goes, as the import reads it. A file holding no shape is
// refused with `error` set.
bool LibrarySheetPng(const std::vector<uint8_t>& file, ShapeFormat format,
                     std::vector<uint8_t>& png, std::string& error);

}  // namespace vellomir
