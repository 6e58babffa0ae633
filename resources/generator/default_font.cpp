/*
 * Turns the font source into bytes in two passes. The first checks each line and files a glyph's
 * art under its code; the second writes the cell size, the mask and the glyphs in code order.
 * Glyph lines may therefore come in any order, but the font line has to precede them, because it
 * sets the cell they are measured against. A fault goes to source.Fail and ends the build with no
 * file.
 */
#include "default_font.h"

#include <array>
#include <string>

namespace vellomir::resources {

namespace {

constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;
constexpr int kGlyphCount = kLastCode - kFirstCode + 1;
constexpr int kRowBytes = 5;
constexpr int kMaxCellDots = 40;

// `given` tells a glyph not yet seen from one whose advance is 0, which is a legal value.
struct GlyphSource {
  bool given = false;
  int advance = 0;
  std::vector<std::string> art;
};

// Needs at least widthDots characters in art, and at most 40 dots, which is what 5 bytes hold.
// Dots past the width stay clear.
void AppendRow(std::vector<uint8_t>& file, const std::string& art, int widthDots) {
  std::array<uint8_t, kRowBytes> row{};
  for (int x = 0; x < widthDots; ++x) {
    // Dot 10 lands in byte 1 with mask 0x80 >> 2 = 0x20.
    if (art[static_cast<size_t>(x)] == '#') row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  }
  file.insert(file.end(), row.begin(), row.end());
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildFont(const SourceText& source) {
  int widthDots = 0;
  int heightRows = 0;
  std::array<GlyphSource, kGlyphCount> glyphs;
  const std::vector<SourceLine>& lines = source.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    const auto words = SplitWords(line.text);
    if (!words || words->size() != 3) {
      source.Fail(line.number, "expected `font WIDTH HEIGHT` or `glyph CODE ADVANCE`");
      return std::nullopt;
    }
    const auto first = ParseNumber((*words)[1]);
    const auto second = ParseNumber((*words)[2]);
    if (!first || !second) {
      source.Fail(line.number, "numbers expected");
      return std::nullopt;
    }
    if ((*words)[0] == "font") {
      if (*first < 1 || *first > kMaxCellDots || *second < 1 || *second > kMaxCellDots) {
        source.Fail(line.number, "cell sizes are 1..40");
        return std::nullopt;
      }
      widthDots = *first;
      heightRows = *second;
      continue;
    }
    const int code = *first;
    // A width of 0 means no font line has been read, since that line accepts only 1..40.
    if ((*words)[0] != "glyph" || widthDots == 0 || code < kFirstCode || code > kLastCode ||
        *second < 0 || *second > 255) {
      source.Fail(line.number, "glyph CODE(32..126) ADVANCE(0..255) after the font line");
      return std::nullopt;
    }
    GlyphSource& glyph = glyphs[code - kFirstCode];
    if (glyph.given) {
      source.Fail(line.number, "glyph given twice");
      return std::nullopt;
    }
    glyph.given = true;
    glyph.advance = *second;
    glyph.art = TakeArt(source, i);
    // The height is compared first: it is at least 1 here, so empty art fails before front() is
    // called.
    if (glyph.art.size() != static_cast<size_t>(heightRows) ||
        glyph.art.front().size() != static_cast<size_t>(widthDots)) {
      source.Fail(line.number, "the glyph's art must fill the cell exactly");
      return std::nullopt;
    }
  }
  if (widthDots == 0) {
    source.Fail(0, "no font line");
    return std::nullopt;
  }

  std::vector<uint8_t> file = {static_cast<uint8_t>(widthDots), static_cast<uint8_t>(heightRows)};
  // A 12-dot cell gives the mask FF F0 00 00 00.
  AppendRow(file, std::string(static_cast<size_t>(widthDots), '#'), widthDots);  // the cell mask
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const GlyphSource& glyph = glyphs[code - kFirstCode];
    // The lowest missing code is the one reported, as the build stops there.
    if (!glyph.given) {
      source.Fail(0, "no glyph for code " + std::to_string(code));
      return std::nullopt;
    }
    for (const std::string& row : glyph.art) AppendRow(file, row, widthDots);
    file.push_back(static_cast<uint8_t>(glyph.advance));
  }
  return file;
}

}  // namespace vellomir::resources
