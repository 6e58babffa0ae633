// Which of a face's charmaps the codes 32..126 are looked up in. FreeType selects a Unicode
// charmap when there is one and none otherwise, so a bitmap font in another encoding (X's
// 6x13-ISO8859-2.pcf.gz, say) would give no glyph at all.
//
// The order: a Unicode charmap that maps any of the codes; then one whose codes 32..126 are
// ASCII: Apple Roman, Adobe Standard or Latin 1, or a BDF or PCF font's own encoding when its
// charset is ISO8859-*, ISO646.1991-*, KOI8-*, ASCII-*, MICROSOFT-*, IBM-* or TIS620-*.
// A cursor or symbol font (no charset, FontSpecific-0) has none, and so has JISX0201.1976-0,
// whose codes 92 and 126 are the yen sign and the overline.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace vellomir {

// Selects the charmap and returns true; false when no charmap of the face maps any of the
// codes 32..126 as ASCII, with `why` naming the font's encoding where FreeType knows it
// ("its encoding is FontSpecific-0").
bool SelectAsciiCharmap(FT_Face face, std::string& why);

}  // namespace vellomir
