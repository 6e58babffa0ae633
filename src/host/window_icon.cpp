#include "host/window_icon.h"

#include <cstddef>
#include <span>
#include <string>
#include <utility>

#include "files/png_files.h"

namespace vellomir {

// Made at build time by embed_bytes.cmake from the icon drawn at 64 x 64 (CMakeLists.txt).
extern const uint8_t kWindowIconPng[];
extern const size_t kWindowIconPngSize;

WindowIcon DecodeWindowIcon() {
  RgbaImage image;
  std::string error;
  WindowIcon icon;
  if (!DecodeRgbaPng(std::span(kWindowIconPng, kWindowIconPngSize), image, error)) return icon;
  icon.width = image.widthDots;
  icon.height = image.heightLines;
  icon.rgba = std::move(image.rgba);
  return icon;
}

}  // namespace vellomir
