/*
 * Codes and decodes a page one byte at a time, keeping its place between calls in the caller's
 * encoder or decoder, so a page can pass through buffers cut at any byte.
 */
#include "page/page_code_plain.h"

#include <algorithm>
#include <cstring>

namespace vellomir {

size_t EncodePagePlain(const PageBuffer& page, PageEncoder& encoder, uint8_t* out,
                       size_t capacityBytes) {
  const uint8_t* bytes = page.bytes.data();
  int position = encoder.position;
  size_t written = 0;
  while (position < kPageBytes) {
    if (bytes[position] != 0) {
      if (written == capacityBytes) break;
      out[written++] = bytes[position++];
      continue;
    }
    // A record is written whole or left for the next call, with the position still on the run's
    // first zero.
    if (capacityBytes - written < kRunRecordBytes) break;
    // Zeros at 65,530..65,540 become two records, of 6 and 5, because the run stops at the
    // stretch's end.
    const int stretchEnd = position < kPageCodeStretchBytes ? kPageCodeStretchBytes : kPageBytes;
    int runEnd = position;
    while (runEnd < stretchEnd && bytes[runEnd] == 0) ++runEnd;
    const unsigned run = unsigned(runEnd - position);  // a whole stretch is written as 0
    out[written] = 0;
    out[written + 1] = uint8_t(run);
    out[written + 2] = uint8_t(run >> 8);
    written += kRunRecordBytes;
    position = runEnd;
  }
  encoder.position = position;
  return written;
}

void DecodePagePlain(const uint8_t* code, size_t codeBytes, PageDecoder& decoder,
                     PageBuffer& page) {
  uint8_t* bytes = page.bytes.data();
  int position = decoder.position;
  for (size_t i = 0; i < codeBytes && position < kPageBytes; ++i) {
    const uint8_t byte = code[i];
    // The bytes 0, 2Ch, 01h take the owed count from 0 to 2, 1 and 0 again, then store 300 zeros.
    if (decoder.countBytesOwed == 2) {
      decoder.countLow = byte;
      decoder.countBytesOwed = 1;
    } else if (decoder.countBytesOwed == 1) {
      const int count = decoder.countLow | (byte << 8);
      // At position 130,000 a count of 1,000 stores only 560.
      const int stored =
          std::min(count == 0 ? kPageCodeStretchBytes : count, kPageBytes - position);
      std::memset(bytes + position, 0, size_t(stored));
      position += stored;
      decoder.countBytesOwed = 0;
    } else if (byte != 0) {
      bytes[position++] = byte;
    } else {
      decoder.countBytesOwed = 2;
    }
  }
  decoder.position = position;
}

}  // namespace vellomir
