// One-bit images: the bit order every picture of the program shares, byte combining, and a
// small value type over rows of bytes (the page, the template picture, sprites, glyphs, the
// pictures of the conversions, the printed sheet). Bitmap (dots/picture.h) owns the bytes of
// one; every other image lends its own.
//
// Bit order: bit 7 of a byte is its leftmost dot and a set bit is a lit (ink) dot, so dot x of
// a row is bit 7 - (x mod 8) of byte x / 8. Dot 10 is bit 5 of byte 1 (mask 0x20).
//
// Example, a 12 x 3 image (12 dots take 2 bytes a row) in a 6-byte array:
//   uint8_t bytes[6] = {};
//   BitPlane plane(bytes, 12, 3, 2);
//   plane.SetDot(10, 1);          // bytes[3] == 0x20
//   plane.IsLit(10, 1);           // true
//   CombineBytes(plane.Row(2), plane.Row(1), 2, Combine::Or);  // row 1 ORed into row 2
#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vellomir {

constexpr int kDotsPerByte = 8;

// The mask of dot x within its byte, and the byte that holds it.
constexpr uint8_t DotMask(int xDots) {
  return static_cast<uint8_t>(0x80u >> (xDots & 7));
}
// The mask of a byte's first `countDots` dots (0..8): 3 gives 0xE0, 0 gives 0.
constexpr uint8_t LeadingDots(int countDots) {
  return static_cast<uint8_t>(0xFF00u >> countDots);
}
constexpr int ByteColumnOf(int xDots) {
  return xDots >> 3;
}
// The bytes a row of `dots` dots takes: 12 dots take 2.
constexpr int BytesForDots(int dots) {
  return (dots + kDotsPerByte - 1) / kDotsPerByte;
}

// How a source byte is put over a destination byte: Copy replaces it, Or adds the source's
// dots, Xor inverts them and Clear takes them out. A dot is set, inverted or cleared by
// combining its DotMask with Or, Xor or Clear.
enum class Combine : uint8_t { Copy, Or, Xor, Clear };

// The one place a byte is combined; CombineBytes does the same a word at a time.
constexpr uint8_t CombineByte(uint8_t destination, uint8_t source, Combine mode) {
  switch (mode) {
    case Combine::Or:
      return destination | source;
    case Combine::Xor:
      return destination ^ source;
    case Combine::Clear:
      return destination & static_cast<uint8_t>(~source);
    case Combine::Copy:
      break;
  }
  return source;
}

// Combines `countBytes` source bytes into the destination, each byte with the one under it.
// The two runs are the same or do not overlap.
void CombineBytes(uint8_t* destination, const uint8_t* source, int countBytes, Combine mode);

// A view of heightLines rows of widthDots dots, row y starting pitchBytes * y bytes after the
// first. It does not own its bytes; copies share them. BitPlane writes, ConstBitPlane reads.
template <class Byte>
class BasicBitPlane {
 public:
  constexpr BasicBitPlane() = default;
  constexpr BasicBitPlane(Byte* bytes, int widthDots, int heightLines, int pitchBytes)
      : bytes_(bytes), widthDots_(widthDots), heightLines_(heightLines), pitchBytes_(pitchBytes) {
    assert(widthDots >= 0 && heightLines >= 0 && BytesForDots(widthDots) <= pitchBytes);
  }
  // A writable plane is also a readable one.
  template <class Other>
  requires std::convertible_to<Other*, Byte*>
  constexpr BasicBitPlane(const BasicBitPlane<Other>& other)  // NOLINT: implicit on purpose
      : BasicBitPlane(other.Bytes(), other.WidthDots(), other.HeightLines(), other.PitchBytes()) {}

  constexpr Byte* Bytes() const { return bytes_; }
  constexpr int WidthDots() const { return widthDots_; }
  constexpr int WidthBytes() const { return BytesForDots(widthDots_); }
  constexpr int HeightLines() const { return heightLines_; }
  constexpr int PitchBytes() const { return pitchBytes_; }

  constexpr bool Contains(int xDots, int yLines) const {
    return xDots >= 0 && xDots < widthDots_ && yLines >= 0 && yLines < heightLines_;
  }
  constexpr Byte* Row(int yLines) const {
    assert(yLines >= 0 && yLines < heightLines_);
    return bytes_ + static_cast<ptrdiff_t>(pitchBytes_) * yLines;
  }
  constexpr bool IsLit(int xDots, int yLines) const {
    return (*DotByte(xDots, yLines) & DotMask(xDots)) != 0;
  }
  // The dot combined with `mode`: Or sets it, Xor inverts it, Clear clears it.
  constexpr void CombineDot(int xDots, int yLines, Combine mode) const
      requires(!std::is_const_v<Byte>) {
    Byte* byte = DotByte(xDots, yLines);
    *byte = CombineByte(*byte, DotMask(xDots), mode);
  }
  constexpr void SetDot(int xDots, int yLines) const requires(!std::is_const_v<Byte>) {
    CombineDot(xDots, yLines, Combine::Or);
  }
  constexpr void ClearDot(int xDots, int yLines) const requires(!std::is_const_v<Byte>) {
    CombineDot(xDots, yLines, Combine::Clear);
  }
  constexpr void InvertDot(int xDots, int yLines) const requires(!std::is_const_v<Byte>) {
    CombineDot(xDots, yLines, Combine::Xor);
  }

 private:
  constexpr Byte* DotByte(int xDots, int yLines) const {
    assert(Contains(xDots, yLines));
    return Row(yLines) + ByteColumnOf(xDots);
  }

  Byte* bytes_ = nullptr;
  int widthDots_ = 0;
  int heightLines_ = 0;
  int pitchBytes_ = 0;
};

using BitPlane = BasicBitPlane<uint8_t>;
using ConstBitPlane = BasicBitPlane<const uint8_t>;

// Puts `source` over `destination` with its top-left dot at byte column leftByte, line
// topLine, whole bytes at a time. Whatever falls outside the destination is left out, so any
// placement is safe. A 3-byte-wide source at leftByte -1 puts its bytes 1 and 2 into the
// destination's bytes 0 and 1.
void CombineAt(const BitPlane& destination, int leftByte, int topLine, const ConstBitPlane& source,
               Combine mode);

}  // namespace vellomir
