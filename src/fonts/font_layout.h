// The layout of a font file, shared by the font buffer, the text tool, the font editor and the
// importer: plain functions over the bytes, no screen and no files.
//
// A font of vSize 8 takes 7 + 95 x (5 x 8 + 1) = 3,902 bytes; the glyph of "A" (code 65)
// starts at 7 + 33 x 41 = 1,360 and its advance is byte 1,400.
#pragma once

#include <array>
#include <cstdint>

#include "dots/bit_plane.h"
#include "fonts/active_font.h"

namespace vellomir {

constexpr int kMinCellDots = 1;
constexpr int kMaxCellDots = 40;  // both sizes: 5 row bytes, 40 rows
constexpr int kHSizeOffset = 0;
constexpr int kVSizeOffset = 1;
constexpr int kCellMaskOffset = 2;

using GlyphRow = std::array<uint8_t, kGlyphRowBytes>;

constexpr int GlyphBytes(int vSize) {
  return kGlyphRowBytes * vSize + 1;
}
constexpr int FontFileBytes(int vSize) {
  return kFontHeaderBytes + kGlyphCount * GlyphBytes(vSize);
}
// Where the glyph of `code` (32..126) starts; its advance is GlyphBytes(vSize) - 1 further.
constexpr int GlyphOffset(int vSize, int code) {
  return kFontHeaderBytes + (code - kFirstGlyphCode) * GlyphBytes(vSize);
}
constexpr bool IsGlyphCode(int code) {
  return code >= kFirstGlyphCode && code <= kLastGlyphCode;
}
constexpr bool IsCellSize(int dots) {
  return dots >= kMinCellDots && dots <= kMaxCellDots;
}

// The row with its first `widthDots` dots set: 6 gives 252, 0, 0, 0, 0.
GlyphRow CellMaskFor(int widthDots);

// Read access to a font in a buffer of kFontBufferBytes. Only a font whose sizes are both
// within 1..40 (HasCellSizes) may be asked for glyphs: then every glyph lies in the buffer.
class FontView {
 public:
  explicit FontView(const uint8_t* bytes) : bytes_(bytes) {}
  int HSize() const { return bytes_[kHSizeOffset]; }
  int VSize() const { return bytes_[kVSizeOffset]; }
  bool HasCellSizes() const { return IsCellSize(HSize()) && IsCellSize(VSize()); }
  const uint8_t* CellMask() const { return bytes_ + kCellMaskOffset; }
  const uint8_t* GlyphRows(int code) const { return bytes_ + GlyphOffset(VSize(), code); }
  // The glyph's vSize rows of 40 dots; only the first hSize of each belong to it.
  ConstBitPlane GlyphPlane(int code) const {
    return ConstBitPlane(GlyphRows(code), kMaxCellDots, VSize(), kGlyphRowBytes);
  }
  uint8_t Advance(int code) const { return GlyphRows(code)[kGlyphRowBytes * VSize()]; }

 private:
  const uint8_t* bytes_;
};

// Write access to the same bytes.
class MutableFontView : public FontView {
 public:
  explicit MutableFontView(uint8_t* bytes) : FontView(bytes), mutableBytes_(bytes) {}
  uint8_t* GlyphRows(int code) const { return mutableBytes_ + GlyphOffset(VSize(), code); }
  BitPlane GlyphPlane(int code) const {
    return BitPlane(GlyphRows(code), kMaxCellDots, VSize(), kGlyphRowBytes);
  }
  uint8_t& Advance(int code) const { return GlyphRows(code)[kGlyphRowBytes * VSize()]; }

 private:
  uint8_t* mutableBytes_;
};

// Writes a new font of the given sizes (1..40) at the start of the buffer: the sizes, the
// cell mask, then 95 glyphs with every row clear and the advance hSize. The buffer holds at
// least FontFileBytes(vSize) bytes.
void MakeNewFont(uint8_t* bytes, int hSize, int vSize);

}  // namespace vellomir
