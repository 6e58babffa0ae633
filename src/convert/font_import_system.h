// FreeType's part of the command line: ImportFont (font_import.h), the library
// vm_font_import: linked into the tests and the module vellomir-font-import.so, which the
// binary loads when a font is imported (font_import_loader.cpp), so that no other run maps
// FreeType.
#pragma once

#include <string>

#include "convert/font_import.h"

namespace vellomir {

struct FontImportFunctions {
  FontImport (*importFont)(const std::string& path, int sizeLines, Dots dots, ImportedFont& font,
                           std::string& message);
};

inline constexpr char kFontImportModuleName[] = "vellomir-font-import.so";
inline constexpr char kFontImportSymbol[] = "VellomirFontImport";

}  // namespace vellomir

extern "C" {
using VellomirFontImportFunction = const vellomir::FontImportFunctions* (*)();
}
