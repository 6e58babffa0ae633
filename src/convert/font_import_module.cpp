// FreeType's part as a loadable module (vellomir-font-import.so), loaded by
// font_import_loader.cpp when a font is imported.
#include "convert/font_import_system.h"

extern "C" __attribute__((visibility("default"))) const vellomir::FontImportFunctions*
VellomirFontImport() {
  static constexpr vellomir::FontImportFunctions kFunctions{vellomir::ImportFont};
  return &kFunctions;
}
