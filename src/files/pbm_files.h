// PBM files: P4 (raw, rows of whole bytes) and P1 (plain, digits), 1 black. Ink is black, so
// the bits are the picture's as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dots/picture.h"

namespace vellomir {

// False with `error` set for what is no PBM, a file that ends before its last row, or a
// picture of more than kLargestPictureDots.
bool DecodePbm(const std::vector<uint8_t>& file, Bitmap& bitmap, std::string& error);

// A P4 file: "P4\n960 1088\n" and the rows; the first form in `file`'s own bytes, for a
// worker that writes many.
void EncodePbm(const Bitmap& bitmap, std::vector<uint8_t>& file);
std::vector<uint8_t> EncodePbm(const Bitmap& bitmap);

}  // namespace vellomir
