// MacPaint pictures: 576 x 720 dots, each row's 72 bytes packed with PackBits, after the
// 512-byte MacPaint header; often inside a MacBinary wrapper, whose 128-byte header comes
// first and names the file. Plain functions over bytes and the page, for the picture import
// and the converters alike.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "design/design_state.h"
#include "page/page_buffer.h"

namespace vellomir {

constexpr int kMacPaintWidthBytes = 72;
constexpr int kMacPaintWidthDots = 576;
constexpr int kMacPaintHeightLines = 720;
constexpr int kMacBinaryHeaderBytes = 128;
constexpr int kMacPaintHeaderBytes = 512;
constexpr int kMacPaintBlockBytes = 128;  // the MacBinary forks are padded to blocks of this
// PackBits never needs more than one header byte for a 72-byte row stored as it is.
constexpr int kPackedRowMaxBytes = kMacPaintWidthBytes + 1;
constexpr int kMacNameMaxChars = 63;  // the longest name a MacBinary header holds

using MacBinaryHeader = std::array<uint8_t, kMacBinaryHeaderBytes>;

// CRC-16 of MacBinary II (polynomial 1021h, starting at 0) over `count` bytes; the header
// stores the CRC of its bytes 0..123 at bytes 124 and 125, high byte first.
uint16_t MacBinaryCrc(const uint8_t* bytes, size_t count);

// Whether a file that begins with `bytes` (`count` of them) is a bare MacPaint file: its first
// four bytes are a MacPaint version, 0, 2 or 3, high byte first. That makes byte 1 zero, and
// byte 1 of a MacBinary header is the name length, never 0. Every other file is taken for a
// wrapped one, whatever its type and its MacBinary version: title and author from its first
// 128 bytes, rows from byte 640.
bool IsBareMacPaint(const uint8_t* bytes, size_t count);
// Where the packed rows begin: after the MacPaint header, and the MacBinary one if any.
size_t MacPaintRowsOffset(bool bare);

// The design title from a MacBinary header: the bytes from byte 2 up to the first zero, at
// most 60, padded with blanks. The name length of byte 1 is not consulted: a header is
// zero-filled after the name, so "Dog" followed by zeros gives "Dog" and 57 blanks, and a
// 61-character name gives its first 60.
std::array<char, kTitleChars> MacBinaryTitle(const MacBinaryHeader& header);
// The author: the bytes from byte 69 (the creator code, then the Finder flags) up to the
// first 0 or 1, at most 25, padded with blanks. Creator "MPNT", flags 0 give "MPNT".
std::array<char, kAuthorChars> MacBinaryAuthor(const MacBinaryHeader& header);

// A MacBinary II header for a MacPaint document (type "PNTG", creator "MPNT") named `name`
// (cut to 63 characters; a ':' , which a Macintosh takes for a folder, becomes '-'), whose
// data fork holds `dataForkBytes` bytes. Dates are left 0, so that equal pictures give equal
// files.
MacBinaryHeader MakeMacBinaryHeader(std::string_view name, uint32_t dataForkBytes);

// How far the rows of a picture have been decoded, carried from one piece of the file to the
// next.
struct MacPaintDecoder {
  int row = 0;               // the row being decoded, 0..720
  int rowBytes = 0;          // bytes stored for it so far
  int literalBytesOwed = 0;  // of a copied run begun in an earlier piece
  int repeatsOwed = 0;       // a repeated run whose byte is still to come
  bool Done() const { return row >= kMacPaintHeightLines; }
};

// Decodes packed rows into page lines 0..719 from the decoder's state on, and returns the
// number of bytes of `packed` used (all of them unless the last row was finished earlier).
// Header h 00..7F copies h + 1 bytes, 81..FF repeats the next byte 257 - h times, 80 makes
// nothing. A row ends after the run that brings it to 72 bytes or more; a run that passes the
// 72nd byte is stored whole, so its extra bytes lie to the right of dot 575 and, for a row
// of more than 120 bytes, at the start of the next line, where the next row overwrites them.
// The last row's runs reach at most 79 bytes into line 720. Page bytes no run reaches keep
// their contents.
size_t DecodeMacPaintRows(const uint8_t* packed, size_t count, MacPaintDecoder& decoder,
                          PageBuffer& page);

// Packs the 72 bytes of one row into `out` (room for kPackedRowMaxBytes) and returns the
// packed length: ten blank bytes and 62 of 0xFF give 0xF7 0x00 0xC3 0xFF.
size_t PackMacPaintRow(const uint8_t* row, uint8_t* out);

}  // namespace vellomir
