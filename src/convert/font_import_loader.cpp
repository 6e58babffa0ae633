// The binary's font import (font_import_system.h): the call goes to the module, loaded at the
// first; a module that cannot be loaded ends the run with status 1.
#include "convert/font_import_system.h"
#include "files/program_module.h"

namespace vellomir {

FontImport ImportFont(const std::string& path, int sizeLines, Dots dots, ImportedFont& font,
                      std::string& message) {
  static const FontImportFunctions* const functions =
      reinterpret_cast<VellomirFontImportFunction>(
          RequireModuleFunction(kFontImportModuleName, kFontImportSymbol, "font import"))();
  return functions->importFont(path, sizeLines, dots, font, message);
}

}  // namespace vellomir
