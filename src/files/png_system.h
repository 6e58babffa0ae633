// libpng's part of png_files.h (DecodePng, DecodeRgbaPng, EncodePng over a layout), the
// library vm_png: linked into the tests, the window's module and the module vellomir-png.so,
// which the binary loads at its first call (png_loader.cpp), so that a run that reads and
// writes no PNG never maps libpng.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "files/png_files.h"

namespace vellomir {

struct PngFunctions {
  bool (*decodePng)(std::span<const uint8_t> file, GreyImage& image, std::string& error);
  bool (*decodeRgbaPng)(std::span<const uint8_t> file, RgbaImage& image, std::string& error);
  bool (*encodePng)(const PngLayout& layout, std::span<const uint8_t* const> rows,
                    std::vector<uint8_t>& file);
};

inline constexpr char kPngModuleName[] = "vellomir-png.so";
inline constexpr char kPngSymbol[] = "VellomirPng";

}  // namespace vellomir

extern "C" {
using VellomirPngFunction = const vellomir::PngFunctions* (*)();
}
