// libpng's part of the PNG files as a loadable module (vellomir-png.so), loaded by
// png_loader.cpp at its first call.
#include "files/png_system.h"

extern "C" __attribute__((visibility("default"))) const vellomir::PngFunctions* VellomirPng() {
  static constexpr vellomir::PngFunctions kFunctions{
      vellomir::DecodePng, vellomir::DecodeRgbaPng,
      static_cast<bool (*)(const vellomir::PngLayout&, std::span<const uint8_t* const>,
                           std::vector<uint8_t>&)>(vellomir::EncodePng)};
  return &kFunctions;
}
