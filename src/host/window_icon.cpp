/*
 * Decodes the PNG embedded in the binary to RGBA pixels through libpng's simplified API; the
 * icon's fields are filled only after both reads succeed, so a failure gives an empty icon.
 */
#include "host/window_icon.h"

#include <png.h>

#include <cstddef>
#include <cstring>

namespace vellomir {

// Made at build time by embed_bytes.cmake from the icon drawn at 64 x 64 (CMakeLists.txt).
extern const uint8_t kWindowIconPng[];
extern const size_t kWindowIconPngSize;

WindowIcon DecodeWindowIcon() {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  WindowIcon icon;
  if (!png_image_begin_read_from_memory(&image, kWindowIconPng, kWindowIconPngSize)) return icon;
  image.format = PNG_FORMAT_RGBA;
  // The size follows from the format just set: 64 x 64 pixels take 64 * 64 * 4 = 16,384 bytes.
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return icon;
  }
  icon.width = int(image.width);
  icon.height = int(image.height);
  icon.rgba = std::move(rgba);
  return icon;
}

}  // namespace vellomir
