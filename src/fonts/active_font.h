// The font in use: the font file's bytes as read, and the name of its file.
// Layout: hSize, vSize, a 5-byte cell mask, then 95 glyphs (codes 32..126) of 5 vSize row
// bytes and one advance byte; vSize 8 makes a 3,902-byte file.
#pragma once

#include <array>
#include <cstdint>

namespace vellomir {

constexpr int kFontBufferBytes = 19102;  // the largest font: vSize 40
constexpr int kFontHeaderBytes = 7;
constexpr int kGlyphRowBytes = 5;
constexpr int kFirstGlyphCode = 32;
constexpr int kLastGlyphCode = 126;
constexpr int kGlyphCount = kLastGlyphCode - kFirstGlyphCode + 1;

struct ActiveFont {
  std::array<uint8_t, kFontBufferBytes> buffer{};
  std::array<char, 13> name = {'d', 'e', 'f', 'a', 'u', 'l', 't', ' ', '.', 'c', 'h', 'r', 0};
};

}  // namespace vellomir
