// The binary's PNG reader and writer (png_system.h): each call goes to the module, loaded at
// the first; a module that cannot be loaded ends the run with status 1.
#include "files/png_system.h"
#include "files/program_module.h"

namespace vellomir {
namespace {

const PngFunctions& Loaded() {
  static const PngFunctions* const functions = reinterpret_cast<VellomirPngFunction>(
      RequireModuleFunction(kPngModuleName, kPngSymbol, "PNG pictures"))();
  return *functions;
}

}  // namespace

bool DecodePng(std::span<const uint8_t> file, GreyImage& image, std::string& error) {
  return Loaded().decodePng(file, image, error);
}

bool DecodeRgbaPng(std::span<const uint8_t> file, RgbaImage& image, std::string& error) {
  return Loaded().decodeRgbaPng(file, image, error);
}

bool EncodePng(const PngLayout& layout, std::span<const uint8_t* const> rows,
               std::vector<uint8_t>& file) {
  return Loaded().encodePng(layout, rows, file);
}

}  // namespace vellomir
