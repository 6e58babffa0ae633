// The run-length code of a page in its file. A byte other than 0 stands for itself; a 0 and
// a 16-bit little-endian count n stand for n zero bytes, n = 0 for 65,536. The writer codes
// the page in two stretches, bytes 0..65,535 and 65,536..130,559, and never lets a run cross
// from one into the other, so a blank page is 0,00h,00h then 0,00h,FEh.
//
// Both directions work piece by piece, so that a page passes through a small buffer on its way
// to or from a file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "page/page_buffer.h"

namespace vellomir {

constexpr int kPageCodeStretchBytes = 65536;
constexpr int kRunRecordBytes = 3;  // 0 and the count
// The longest code of a page: every zero byte alone between two inked ones, each stretch
// starting and ending with a zero. Half of a stretch's bytes take 3 bytes each.
constexpr size_t kPageCodeMaxBytes = 2 * size_t(kPageBytes) + 2;

// How far an encoding has come: the next page byte to code.
struct PageEncoder {
  int position = 0;
  bool Done() const { return position == kPageBytes; }
};

// EncodePage makes progress with this much room, and may leave up to this much of it unused.
constexpr size_t kPageCodeMinChunkBytes = 8;

// Writes the next code of `page` into `out`, at most `capacityBytes` (at least
// kPageCodeMinChunkBytes), and returns how many bytes it wrote; 0 once the encoder is done.
size_t EncodePage(const PageBuffer& page, PageEncoder& encoder, uint8_t* out, size_t capacityBytes);

// How far a decoding has come, carried from one piece of code to the next.
struct PageDecoder {
  int position = 0;            // the next page byte to store
  uint8_t countBytesOwed = 0;  // of the record begun in the last piece: 2, 1 or none
  uint8_t countLow = 0;        // its low count byte, once read
  bool PageFull() const { return position == kPageBytes; }
};

// Decodes the `codeBytes` bytes of `code` into `page` from the decoder's position on. Storing
// stops at the end of the page (whatever code is left is ignored); a record cut off at the
// end of the piece is finished by the next piece, and stores nothing if none comes. Page
// bytes the code does not reach keep what they held.
void DecodePage(const uint8_t* code, size_t codeBytes, PageDecoder& decoder, PageBuffer& page);

}  // namespace vellomir
