#include "design/page_code.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vellomir {
namespace {

constexpr int kWordBytes = 8;
constexpr int kBlockBytes = 4 * kWordBytes;
// Zero runs up to this long are stored byte by byte rather than through memset.
constexpr int kShortRunBytes = 16;
constexpr size_t kStepSlackBytes = kRunRecordBytes + 1;
static_assert(kPageCodeMinChunkBytes >= kStepSlackBytes + 2);

uint64_t LoadWord(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

void StoreWord(uint8_t* bytes, uint64_t word) {
  std::memcpy(bytes, &word, sizeof word);
}

// Whether none of the word's eight bytes is zero.
bool AllInked(uint64_t word) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  return (~(((word & kLow7) + kLow7) | word | kLow7)) == 0;
}

// Which of the word's bytes, in memory order, is the first that is not zero (word != 0).
int FirstInkedByte(uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    return std::countr_zero(word) / 8;
  } else {
    return std::countl_zero(word) / 8;
  }
}

// The first byte in from..end - 1 that is not zero, or end. Blank stretches of a page are
// long, so they are skipped a block of words at a time.
int FindInk(const uint8_t* bytes, int from, int end) {
  int i = from;
  for (; i + kWordBytes <= end; i += kWordBytes) {
    const uint64_t word = LoadWord(bytes + i);
    if (word != 0) return i + FirstInkedByte(word);
    if (i + kWordBytes + kBlockBytes <= end) {
      const uint8_t* block = bytes + i + kWordBytes;
      while (i + kWordBytes + kBlockBytes <= end &&
             (LoadWord(block) | LoadWord(block + 8) | LoadWord(block + 16) |
              LoadWord(block + 24)) == 0) {
        i += kBlockBytes;
        block += kBlockBytes;
      }
    }
  }
  while (i < end && bytes[i] == 0) ++i;
  return i;
}

void PutRunRecord(uint8_t* out, unsigned run) {
  out[0] = 0;
  out[1] = uint8_t(run);  // a whole first stretch (65,536) is written as 0
  out[2] = uint8_t(run >> 8);
}

// Codes page bytes from..end - 1, which start with ink, into `out`; returns the code's
// length and sets `stopped` to where coding stopped. A run reaching `end` is left uncoded
// (stopped is its start), since it may go on past the segment. Each page byte costs at most
// two code bytes (an inked byte and a run of one take 4), and each step may write up to
// kStepSlackBytes past the code so far, so `out` needs 2 x (end - from) + kStepSlackBytes.
//
// Inked words and blank words are taken whole; the bytes of a mixed word are coded without
// branches, as a record is written at every byte and kept only where a run ends.
size_t EncodeSegment(const uint8_t* bytes, int from, int end, uint8_t* out, int& stopped) {
  size_t written = 0;
  unsigned run = 0;  // zeros counted but not yet written
  auto step = [&](uint8_t byte) {
    PutRunRecord(out + written, run);
    const unsigned pendingRun = run != 0;
    out[written + kRunRecordBytes * pendingRun] = byte;
    const unsigned inked = byte != 0;
    written += inked * (kRunRecordBytes * pendingRun + 1);
    run = (run + 1) & (inked - 1);
  };
  int i = from;
  for (; i + kWordBytes <= end; i += kWordBytes) {
    const uint64_t word = LoadWord(bytes + i);
    if (word == 0) {
      run += kWordBytes;
    } else if (run == 0 && AllInked(word)) {
      StoreWord(out + written, word);
      written += kWordBytes;
    } else {
      for (int k = 0; k < kWordBytes; ++k) step(bytes[i + k]);
    }
  }
  for (; i < end; ++i) step(bytes[i]);
  stopped = end - int(run);
  return written;
}

int ZeroCount(uint8_t low, uint8_t high) {
  const int count = low | (high << 8);
  return count == 0 ? kPageCodeStretchBytes : count;
}

void StoreZeros(uint8_t* bytes, int count) {
  if (count <= kShortRunBytes) {
    for (int k = 0; k < count; ++k) bytes[k] = 0;
  } else {
    std::memset(bytes, 0, size_t(count));
  }
}

}  // namespace

size_t EncodePage(const PageBuffer& page, PageEncoder& encoder, uint8_t* out,
                  size_t capacityBytes) {
  const uint8_t* bytes = page.bytes.data();
  int position = encoder.position;
  size_t written = 0;
  while (position < kPageBytes) {
    const size_t room = capacityBytes - written;
    const int stretchEnd = position < kPageCodeStretchBytes ? kPageCodeStretchBytes : kPageBytes;
    if (bytes[position] == 0) {
      if (room < kRunRecordBytes) break;
      const int runEnd = FindInk(bytes, position, stretchEnd);
      PutRunRecord(out + written, unsigned(runEnd - position));
      written += kRunRecordBytes;
      position = runEnd;
      continue;
    }
    // As much of the stretch as the room left can take even at its worst.
    if (room < kPageCodeMinChunkBytes) break;
    const size_t segmentBytes =
        std::min(size_t(stretchEnd - position), (room - kStepSlackBytes) / 2);
    const int segmentEnd = position + int(segmentBytes);
    written += EncodeSegment(bytes, position, segmentEnd, out + written, position);
  }
  encoder.position = position;
  return written;
}

void DecodePage(const uint8_t* code, size_t codeBytes, PageDecoder& decoder, PageBuffer& page) {
  uint8_t* bytes = page.bytes.data();
  int position = decoder.position;
  size_t i = 0;
  auto storeZeros = [&](int count) {
    const int stored = std::min(count, kPageBytes - position);
    StoreZeros(bytes + position, stored);
    position += stored;
  };
  // Finish a record that the last piece began.
  if (decoder.countBytesOwed == 2 && i < codeBytes) {
    decoder.countLow = code[i++];
    decoder.countBytesOwed = 1;
  }
  if (decoder.countBytesOwed == 1 && i < codeBytes) {
    storeZeros(ZeroCount(decoder.countLow, code[i++]));
    decoder.countBytesOwed = 0;
  }
  if (decoder.countBytesOwed != 0) return;
  while (i < codeBytes && position < kPageBytes) {
    if (code[i] != 0) {
      if (i + kWordBytes <= codeBytes && position + kWordBytes <= kPageBytes) {
        const uint64_t word = LoadWord(code + i);
        if (AllInked(word)) {
          StoreWord(bytes + position, word);
          i += kWordBytes;
          position += kWordBytes;
          continue;
        }
      }
      bytes[position++] = code[i++];
    } else if (codeBytes - i >= kRunRecordBytes) {
      storeZeros(ZeroCount(code[i + 1], code[i + 2]));
      i += kRunRecordBytes;
    } else {
      // The record goes on in the next piece, if there is one.
      decoder.countBytesOwed = uint8_t(kRunRecordBytes - (codeBytes - i));
      if (decoder.countBytesOwed == 1) decoder.countLow = code[i + 1];
      i = codeBytes;
    }
  }
  decoder.position = position;
}

}  // namespace vellomir
