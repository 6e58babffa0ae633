// Turning a font that FreeType reads (TrueType, OpenType, BDF, PCF...) into the bytes of a
// font file: each of the codes 32..126 rendered monochrome with hinting at a pixel size of N
// lines, on one baseline, in a cell as high as the font and as wide as its widest glyph.
// The text tool clears a cell before it sets its glyph, so each glyph's ink lies in columns
// 0 to advance - 1: ink left of the pen moves right with the advance, and an advance grows to
// reach its ink.
//
// DejaVu Sans Bold at 24 lines gives a cell of about 24 x 29 dots; at 40 lines it is taller
// than 40 and is refused, the message naming 33 as the largest size that fits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellomir {

enum class FontImport : uint8_t {
  Made,
  NotAFont,     // FreeType could not read the file (or it is missing)
  NoSuchSize,   // a bitmap font without a strike N lines high
  NoCodes,      // none of the codes 32..126, in Unicode or an encoding where they are ASCII
  DoesNotFit,   // the cell would be more than 40 x 40 dots
  RenderFault,  // FreeType failed on a glyph the font has
};

struct ImportedFont {
  std::vector<uint8_t> bytes;  // the whole font file
  int hSize = 0;
  int vSize = 0;
  int missingCodes = 0;  // codes the font has no glyph for, left blank
};

// Dots::Square renders the font as it is; Dots::DoubledAcross makes every dot two dots wide
// (advances too), the way the default font is drawn, so that the letters keep their shape on
// the page's dots, which are about twice as tall as they are wide.
enum class Dots : uint8_t { Square, DoubledAcross };

// On anything but Made, `message` says why. Codes the font lacks get a blank glyph with the
// advance of the blank (code 32), or the cell width when the font lacks that too.
FontImport ImportFont(const std::string& path, int sizeLines, Dots dots, ImportedFont& font,
                      std::string& message);

}  // namespace vellomir
