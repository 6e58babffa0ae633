/*
 * Types a key script that imports shapes by number from a drive file, then hands the same bytes to
 * the sheet converter.
 */
#include "shape_library.h"

#include <string>
#include <vector>

#include "app/app.h"
#include "convert/library_sheet.h"
#include "fuzz_machine.h"
#include "symbols/shape_import.h"
#include "symbols/symbol_editor.h"

namespace vellomir::fuzz {

void ImportShapes(ShapeFormat format, const uint8_t* data, size_t size) {
  {
    // The inner block ends the machine's life before the converter runs.
    FuzzMachine machine;
    machine.PutFile("CLIP.LIB", data, size);
    // Whole division: input shorter than kShapeBytes gives 0, so 1, 2, 0, 1 and 999 are typed.
    const int lastShape = static_cast<int>(size / kShapeBytes);
    std::string keys = "Right";
    for (int number : {1, 2, lastShape, lastShape + 1, 999}) {
      keys += " F2 \"CLIP.LIB\" Enter \"" + std::to_string(number) + "\" Enter";
    }
    keys += " \"1\" Enter Kp6 Enter Esc Esc";
    machine.Type(keys);
    machine.RunStarted([format](App& app) {
      app.settings.shapeInputFormat = format;
      SymbolEditor(app, SymbolEditorMode::New);
    });
  }
  std::vector<uint8_t> png;
  std::string error;
  LibrarySheetPng(std::vector<uint8_t>(data, data + size), format, png, error);
}

}  // namespace vellomir::fuzz
