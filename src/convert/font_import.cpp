#include "convert/font_import.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "convert/font_import_charmap.h"
#include "dots/bit_plane.h"
#include "fonts/font_layout.h"

namespace vellomir {
namespace {

constexpr int kGrayInkLevel = 128;  // a gray bitmap's dot is ink from half its level on
// How far a hinted glyph's dots may lie beyond its unhinted outline before the font's own
// hinting is taken to have gone wrong (hinting moves an edge by a dot, seldom two).
constexpr int kHintingSlackDots = 2;
constexpr int kLargestAdvance = 255;

struct Library {
  FT_Library handle = nullptr;
  ~Library() {
    if (handle != nullptr) FT_Done_FreeType(handle);
  }
};

struct Face {
  FT_Face handle = nullptr;
  ~Face() {
    if (handle != nullptr) FT_Done_Face(handle);
  }
};

// One rendered glyph: its dots as bytes of 0 or 1, placed relative to the pen on the baseline.
struct Rendered {
  bool present = false;
  int leftDots = 0;  // from the pen to the first column
  int topLines = 0;  // from the baseline up to the first row
  int widthDots = 0;
  int heightLines = 0;
  int advanceDots = 0;
  std::vector<uint8_t> dots;  // heightLines rows of widthDots
};

int CeilPixels(FT_Pos value26Dot6) {
  return static_cast<int>((value26Dot6 + 63) >> 6);
}

bool IsInk(const FT_Bitmap& bitmap, int x, int y) {
  const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(bitmap.pitch) * y;
  // FreeType's one-bit rows have the program's bit order.
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[ByteColumnOf(x)] & DotMask(x)) != 0;
  return row[x] >= kGrayInkLevel;
}

FontImport SelectSize(FT_Face face, int sizeLines, std::string& message) {
  if (FT_IS_SCALABLE(face)) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(sizeLines)) == 0) return FontImport::Made;
    message = "FreeType cannot set a size of " + std::to_string(sizeLines) + " lines";
    return FontImport::NoSuchSize;
  }
  std::string heights;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    const int height = face->available_sizes[i].height;
    if (height == sizeLines && FT_Select_Size(face, i) == 0) return FontImport::Made;
    heights += (heights.empty() ? "" : ", ") + std::to_string(height);
  }
  message = "this bitmap font has no size of " + std::to_string(sizeLines) + " lines" +
            (heights.empty() ? std::string() : " (it has " + heights + ")");
  return FontImport::NoSuchSize;
}

int FloorPixels(FT_Pos value26Dot6) {
  return static_cast<int>(value26Dot6 >> 6);
}

// Edges of the dots a glyph covers: x to the right, y up from the baseline.
struct PixelBox {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// The box of an outline glyph without hinting; false for a glyph that is no outline.
bool UnhintedBox(FT_Face face, FT_UInt index, PixelBox& box) {
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_TARGET_MONO) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    return false;
  }
  FT_BBox outline{};
  if (FT_Outline_Get_BBox(&face->glyph->outline, &outline) != 0) return false;
  box = {FloorPixels(outline.xMin), CeilPixels(outline.xMax), CeilPixels(outline.yMax),
         FloorPixels(outline.yMin)};
  return true;
}

// Whether the rendered glyph in the slot strays from the unhinted box by more than the slack.
bool StraysFrom(const FT_GlyphSlot slot, const PixelBox& box) {
  const int left = slot->bitmap_left;
  const int right = left + static_cast<int>(slot->bitmap.width);
  const int top = slot->bitmap_top;
  const int bottom = top - static_cast<int>(slot->bitmap.rows);
  if (slot->bitmap.width == 0 || slot->bitmap.rows == 0) return false;
  return std::abs(left - box.left) > kHintingSlackDots ||
         std::abs(right - box.right) > kHintingSlackDots ||
         std::abs(top - box.top) > kHintingSlackDots ||
         std::abs(bottom - box.bottom) > kHintingSlackDots;
}

// Rendered with the font's own hinting; at a few lines that hinting can throw a point far off
// (DejaVu Sans Bold's "R" at 6 lines grows a tail of 20 dots), and such a glyph is rendered
// with FreeType's auto-hinter instead, which keeps to the outline.
bool LoadRendered(FT_Face face, FT_UInt index) {
  PixelBox box;
  const bool outline = UnhintedBox(face, index, box);
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
  if (!outline || !StraysFrom(face->glyph, box)) return true;
  return FT_Load_Glyph(face, index,
                       FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT) == 0;
}

FontImport Render(FT_Face face, int code, Rendered& glyph, std::string& message) {
  const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
  if (index == 0) return FontImport::Made;  // not in the font: left blank
  if (!LoadRendered(face, index)) {
    message = "FreeType could not render the glyph of code " + std::to_string(code);
    return FontImport::RenderFault;
  }
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.present = true;
  glyph.leftDots = slot->bitmap_left;
  glyph.topLines = slot->bitmap_top;
  glyph.widthDots = static_cast<int>(bitmap.width);
  glyph.heightLines = static_cast<int>(bitmap.rows);
  glyph.advanceDots = std::clamp(static_cast<int>((slot->advance.x + 32) >> 6), 0, kLargestAdvance);
  // Rendered bitmaps flow down (a positive pitch); any other kind is left blank.
  const bool readable =
      (bitmap.pixel_mode == FT_PIXEL_MODE_MONO || bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) &&
      bitmap.pitch > 0;
  if (!readable) glyph.widthDots = glyph.heightLines = 0;
  glyph.dots.assign(static_cast<size_t>(glyph.widthDots) * glyph.heightLines, 0);
  for (int y = 0; y < glyph.heightLines; ++y) {
    for (int x = 0; x < glyph.widthDots; ++x) {
      glyph.dots[static_cast<size_t>(y) * glyph.widthDots + x] = IsInk(bitmap, x, y) ? 1 : 0;
    }
  }
  return FontImport::Made;
}

// Every dot, the left bearing and the advance twice as wide.
void DoubleAcross(Rendered& glyph) {
  std::vector<uint8_t> doubled(2 * glyph.dots.size());
  for (size_t i = 0; i < glyph.dots.size(); ++i)
    doubled[2 * i] = doubled[2 * i + 1] = glyph.dots[i];
  glyph.dots = std::move(doubled);
  glyph.leftDots *= 2;
  glyph.widthDots *= 2;
  glyph.advanceDots = std::min(2 * glyph.advanceDots, kLargestAdvance);
}

// The first and last column of the glyph's ink, relative to the pen; false without ink.
bool InkColumns(const Rendered& glyph, int& first, int& last) {
  first = glyph.widthDots;
  last = -1;
  for (int y = 0; y < glyph.heightLines; ++y) {
    for (int x = 0; x < glyph.widthDots; ++x) {
      if (glyph.dots[static_cast<size_t>(y) * glyph.widthDots + x] == 0) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  first += glyph.leftDots;
  last += glyph.leftDots;
  return last >= first;
}

// The text tool clears each cell before it sets a glyph, so ink at or past a glyph's advance
// would be wiped by the next character: ink left of the pen moves right, the advance growing
// with it, and the advance grows on to cover the ink's right end.
void KeepInkInsideAdvance(Rendered& glyph) {
  int first = 0;
  int last = 0;
  if (!InkColumns(glyph, first, last)) return;
  const int shiftDots = std::max(0, -first);
  glyph.leftDots += shiftDots;
  glyph.advanceDots =
      std::min(std::max(glyph.advanceDots + shiftDots, last + shiftDots + 1), kLargestAdvance);
}

// The cell around every glyph's dots (the pen at its column 0) and the font's own ascent and
// descent.
struct Cell {
  int baselineLines = 0;
  int widthDots = 1;
  int heightLines = 1;
};

Cell CellAround(FT_Face face, const std::array<Rendered, kGlyphCount>& glyphs) {
  int ascent = CeilPixels(face->size->metrics.ascender);
  int descent = CeilPixels(-face->size->metrics.descender);
  Cell cell;
  for (const Rendered& glyph : glyphs) {
    if (glyph.widthDots == 0 || glyph.heightLines == 0) continue;
    ascent = std::max(ascent, glyph.topLines);
    descent = std::max(descent, glyph.heightLines - glyph.topLines);
    cell.widthDots = std::max(cell.widthDots, glyph.leftDots + glyph.widthDots);
  }
  cell.baselineLines = ascent;
  cell.heightLines = std::max(1, ascent + descent);
  return cell;
}

// Only ink is set; a bitmap font's blank columns left of the pen fall outside the cell.
void SetRendered(const Rendered& glyph, const Cell& cell, const BitPlane& rows) {
  for (int y = 0; y < glyph.heightLines; ++y) {
    const int row = cell.baselineLines - glyph.topLines + y;
    for (int x = 0; x < glyph.widthDots; ++x) {
      const int column = glyph.leftDots + x;
      if (glyph.dots[static_cast<size_t>(y) * glyph.widthDots + x] == 0) continue;
      rows.SetDot(column, row);
    }
  }
}

// The codes 32..126 rendered at one size and placed in their cell.
struct Strike {
  std::array<Rendered, kGlyphCount> glyphs{};
  Cell cell;
};

FontImport RenderStrike(FT_Face face, int sizeLines, Dots dots, Strike& strike,
                        std::string& message) {
  if (const FontImport sized = SelectSize(face, sizeLines, message); sized != FontImport::Made) {
    return sized;
  }
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    Rendered& glyph = strike.glyphs[static_cast<size_t>(code - kFirstGlyphCode)];
    if (const FontImport rendered = Render(face, code, glyph, message);
        rendered != FontImport::Made) {
      return rendered;
    }
    if (dots == Dots::DoubledAcross) DoubleAcross(glyph);
    KeepInkInsideAdvance(glyph);
  }
  strike.cell = CellAround(face, strike.glyphs);
  if (!IsCellSize(strike.cell.widthDots) || !IsCellSize(strike.cell.heightLines)) {
    message = "at " + std::to_string(sizeLines) + " lines the cell would be " +
              std::to_string(strike.cell.widthDots) + " x " +
              std::to_string(strike.cell.heightLines) +
              " dots, more than the 40 x 40 a font can hold";
    return FontImport::DoesNotFit;
  }
  return FontImport::Made;
}

// The largest size below `sizeLines` whose cell fits, 0 when none does.
int LargestSizeThatFits(FT_Face face, int sizeLines, Dots dots) {
  for (int size = sizeLines - 1; size >= kMinCellDots; --size) {
    Strike strike;
    std::string ignored;
    if (RenderStrike(face, size, dots, strike, ignored) == FontImport::Made) return size;
  }
  return 0;
}

void WriteStrike(const Strike& strike, ImportedFont& font) {
  font.hSize = strike.cell.widthDots;
  font.vSize = strike.cell.heightLines;
  font.missingCodes = 0;
  font.bytes.assign(static_cast<size_t>(FontFileBytes(font.vSize)), 0);
  MakeNewFont(font.bytes.data(), font.hSize, font.vSize);
  const MutableFontView view(font.bytes.data());
  const Rendered& blank = strike.glyphs[0];
  const int missingAdvance = blank.present ? blank.advanceDots : font.hSize;
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    const Rendered& glyph = strike.glyphs[static_cast<size_t>(code - kFirstGlyphCode)];
    if (!glyph.present) {
      ++font.missingCodes;
      view.Advance(code) = static_cast<uint8_t>(missingAdvance);
      continue;
    }
    SetRendered(glyph, strike.cell, view.GlyphPlane(code));
    view.Advance(code) = static_cast<uint8_t>(glyph.advanceDots);
  }
}

}  // namespace

FontImport ImportFont(const std::string& path, int sizeLines, Dots dots, ImportedFont& font,
                      std::string& message) {
  Library library;
  if (FT_Init_FreeType(&library.handle) != 0) {
    message = "FreeType could not start";
    return FontImport::RenderFault;
  }
  Face face;
  if (FT_New_Face(library.handle, path.c_str(), 0, &face.handle) != 0) {
    message = "not a font that FreeType can read";
    return FontImport::NotAFont;
  }
  if (!SelectAsciiCharmap(face.handle, message)) return FontImport::NoCodes;

  Strike strike;
  const FontImport made = RenderStrike(face.handle, sizeLines, dots, strike, message);
  if (made == FontImport::DoesNotFit) {
    const int fits = LargestSizeThatFits(face.handle, sizeLines, dots);
    message += fits == 0 ? "; no size fits"
                         : "; the largest size that fits is --size " + std::to_string(fits);
  }
  if (made != FontImport::Made) return made;
  WriteStrike(strike, font);
  return FontImport::Made;
}

}  // namespace vellomir
