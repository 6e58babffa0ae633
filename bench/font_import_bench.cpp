// Importing DejaVu Sans Bold at 24 lines, beside FreeType rendering the same 95 glyphs alone:
// the difference is what the import adds (the cell, the layout, the copies).
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "convert/font_import.h"

namespace vellomir {
namespace {

const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kSizeLines = 24;

void BM_ImportFont24(benchmark::State& state) {
  for (auto _ : state) {
    ImportedFont font;
    std::string message;
    if (ImportFont(kFont, kSizeLines, Dots::Square, font, message) != FontImport::Made) {
      state.SkipWithError(message.c_str());
      break;
    }
    benchmark::DoNotOptimize(font.bytes.data());
  }
}
BENCHMARK(BM_ImportFont24);

void BM_FreeTypeAlone24(benchmark::State& state) {
  for (auto _ : state) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFont.c_str(), 0, &face) != 0) {
      state.SkipWithError("FreeType could not open the font");
      break;
    }
    FT_Set_Pixel_Sizes(face, 0, kSizeLines);
    for (FT_ULong code = 32; code <= 126; ++code) {
      FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
      benchmark::DoNotOptimize(face->glyph->bitmap.buffer);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
}
BENCHMARK(BM_FreeTypeAlone24);

}  // namespace
}  // namespace vellomir
