/*
 * Chooses a face's charmap by trying them: the Unicode ones first, then those whose codes 32..126
 * are known to be ASCII. A candidate is tested by selecting it and asking for glyphs, so the one
 * that passes is already selected when the search returns. When none passes, the charset of a BDF
 * or PCF font is added to the message.
 */
#include "convert/font_import_charmap.h"

#include FT_BDF_H

#include <array>
#include <cctype>
#include <string_view>

#include "fonts/active_font.h"

namespace vellomir {
namespace {

constexpr char kNoAsciiCodes[] =
    "the font has none of the codes 32..126, in Unicode or in an encoding where they are ASCII";

// Charsets of BDF and PCF fonts whose codes 32..126 are ASCII, matched without case.
constexpr std::array<std::string_view, 7> kAsciiRegistries = {
    "ISO8859", "ISO646.1991", "KOI8", "ASCII", "MICROSOFT", "IBM", "TIS620"};

bool SameWithoutCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // toupper takes only unsigned char values and EOF, so a negative char has to be cast first.
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// A BDF or PCF font's charset, as "ISO8859" and "2"; both empty for other fonts and for one
// without a charset.
struct Charset {
  std::string registry;
  std::string encoding;
};

Charset CharsetOf(FT_Face face) {
  const char* encoding = nullptr;
  const char* registry = nullptr;
  // FreeType keeps these strings in the face; the returned Charset holds copies. A null registry
  // must be caught here, since a std::string cannot be built from null.
  if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) != 0 || registry == nullptr) return {};
  return {registry, encoding != nullptr ? encoding : ""};
}

bool HasAsciiRegistry(FT_Face face) {
  const std::string registry = CharsetOf(face).registry;
  for (const std::string_view ascii : kAsciiRegistries) {
    // Only the registry counts, and it must match whole: ISO8859-1 and ISO8859-2 both pass as
    // "ISO8859", FontSpecific-0 does not.
    if (SameWithoutCase(registry, ascii)) return true;
  }
  return false;
}

bool IsAsciiCharmap(FT_Face face, FT_CharMap charmap) {
  switch (charmap->encoding) {
    case FT_ENCODING_APPLE_ROMAN:
    case FT_ENCODING_ADOBE_STANDARD:
    case FT_ENCODING_ADOBE_LATIN_1:
      return true;
    case FT_ENCODING_NONE:  // a BDF or PCF font's own encoding, named by its charset
      return HasAsciiRegistry(face);
    default:
      return false;
  }
}

bool MapsAnyCode(FT_Face face, FT_CharMap charmap) {
  if (FT_Set_Charmap(face, charmap) != 0) return false;
  for (int code = kFirstGlyphCode; code <= kLastGlyphCode; ++code) {
    // Index 0 is FreeType's missing glyph, so one other index is enough to accept the charmap.
    if (FT_Get_Char_Index(face, static_cast<FT_ULong>(code)) != 0) return true;
  }
  return false;
}

}  // namespace

bool SelectAsciiCharmap(FT_Face face, std::string& why) {
  for (const bool unicode : {true, false}) {
    for (int i = 0; i < face->num_charmaps; ++i) {
      const FT_CharMap charmap = face->charmaps[i];
      const bool isUnicode = charmap->encoding == FT_ENCODING_UNICODE;
      // Each pass takes only its own kind, so a Unicode charmap with none of the codes still gives
      // way to, say, a Latin 1 one in the second pass.
      if (isUnicode != unicode || (!isUnicode && !IsAsciiCharmap(face, charmap))) continue;
      if (MapsAnyCode(face, charmap)) return true;
    }
  }
  const Charset charset = CharsetOf(face);
  why = kNoAsciiCodes;
  if (!charset.registry.empty()) {
    why += " (its encoding is " + charset.registry + "-" + charset.encoding + ")";
  }
  return false;
}

}  // namespace vellomir
