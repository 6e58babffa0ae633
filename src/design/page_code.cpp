#include "design/page_code.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vellomir {
namespace {

constexpr int kWordBytes = 8;
constexpr int kSkipBlockBytes = 4 * kWordBytes;
// Stretches shorter than this are copied or cleared inline; a library call costs more.
constexpr size_t kShortStretchBytes = 16;
static_assert(kPageCodeMinChunkBytes >= kRunRecordBytes);

// Short inked stretches and zero runs are stored this many bytes at a time, whatever their
// length, where the bytes stored past them are certain to be stored again.
constexpr int kWideStoreBytes = 16;
// The encoder takes the page this many bytes at a time where the room allows: a block's code
// is at most 2 x 64 + 1 bytes, and its last wide store may run past that.
constexpr int kBlockBytes = 64;
constexpr size_t kBlockRoomBytes = 2 * kBlockBytes + 1 + kWideStoreBytes;
// Any code this long stores at least kWideStoreBytes page bytes (a record of 3 bytes stores
// at least one, and a record cut off at the end stores none), so it overwrites whatever a
// wide store left past the bytes it meant.
constexpr size_t kCoveringCodeBytes = 3 * kWideStoreBytes + 2 + kRunRecordBytes;

uint64_t LoadWord(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

void StoreWord(uint8_t* bytes, uint64_t word) {
  std::memcpy(bytes, &word, sizeof word);
}

uint32_t LoadHalf(const uint8_t* bytes) {
  uint32_t half;
  std::memcpy(&half, bytes, sizeof half);
  return half;
}

void StoreHalf(uint8_t* bytes, uint32_t half) {
  std::memcpy(bytes, &half, sizeof half);
}

// The word with 80h in each byte that is zero and 0 elsewhere.
uint64_t ZeroBytes(uint64_t word) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// Which of the word's bytes, in memory order, is the first that is not zero (word != 0).
int FirstNonZeroByte(uint64_t word) {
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
    if (word != 0) return i + FirstNonZeroByte(word);
    if (i + kWordBytes + kSkipBlockBytes <= end) {
      const uint8_t* block = bytes + i + kWordBytes;
      while (i + kWordBytes + kSkipBlockBytes <= end &&
             (LoadWord(block) | LoadWord(block + 8) | LoadWord(block + 16) |
              LoadWord(block + 24)) == 0) {
        i += kSkipBlockBytes;
        block += kSkipBlockBytes;
      }
    }
  }
  while (i < end && bytes[i] == 0) ++i;
  return i;
}

// The first zero byte in from..end - 1, or end. Most inked stretches end within a word, so
// the first word is looked at here before the library's wider search is called.
size_t FindZero(const uint8_t* bytes, size_t from, size_t end) {
  if (from + kWordBytes <= end) {
    const uint64_t zeros = ZeroBytes(LoadWord(bytes + from));
    if (zeros != 0) return from + size_t(FirstNonZeroByte(zeros));
    from += kWordBytes;
  }
  const void* zero = std::memchr(bytes + from, 0, end - from);
  return zero ? size_t(static_cast<const uint8_t*>(zero) - bytes) : end;
}

// Copies exactly `count` bytes: short stretches as two overlapping loads and stores, so that
// nothing past the stretch is touched (a page byte the code does not reach keeps its value).
void CopyBytes(uint8_t* to, const uint8_t* from, size_t count) {
  if (count >= kShortStretchBytes) {
    std::memcpy(to, from, count);
  } else if (count >= 8) {
    const uint64_t head = LoadWord(from), tail = LoadWord(from + count - 8);
    StoreWord(to, head);
    StoreWord(to + count - 8, tail);
  } else if (count >= 4) {
    const uint32_t head = LoadHalf(from), tail = LoadHalf(from + count - 4);
    StoreHalf(to, head);
    StoreHalf(to + count - 4, tail);
  } else if (count > 0) {
    to[0] = from[0];
    to[count / 2] = from[count / 2];
    to[count - 1] = from[count - 1];
  }
}

// Stores exactly `count` zeros, short runs inline as CopyBytes does.
void StoreZeros(uint8_t* to, size_t count) {
  if (count >= kShortStretchBytes) {
    std::memset(to, 0, count);
  } else if (count >= 8) {
    StoreWord(to, 0);
    StoreWord(to + count - 8, 0);
  } else if (count >= 4) {
    StoreHalf(to, 0);
    StoreHalf(to + count - 4, 0);
  } else if (count > 0) {
    to[0] = to[count / 2] = to[count - 1] = 0;
  }
}

void PutRunRecord(uint8_t* out, unsigned run) {
  out[0] = 0;
  out[1] = uint8_t(run);  // a whole first stretch (65,536) is written as 0
  out[2] = uint8_t(run >> 8);
}

int ZeroCount(uint8_t low, uint8_t high) {
  const int count = low | (high << 8);
  return count == 0 ? kPageCodeStretchBytes : count;
}

// Stores `count` bytes, kWideStoreBytes at a time, so up to kWideStoreBytes - 1 past them;
// reads as far past `from`.
void CopyWide(uint8_t* to, const uint8_t* from, int count) {
  for (int k = 0; k < count; k += kWideStoreBytes) std::memcpy(to + k, from + k, kWideStoreBytes);
}

// Bit k set where byte k of the block is zero.
uint64_t ZeroMask(const uint8_t* block) {
  // Gathers the top bit of each byte of a word into one byte, byte 0 into bit 0.
  constexpr uint64_t kGatherTopBits = 0x0102040810204080ull;
  uint64_t mask = 0;
#pragma GCC unroll 8
  for (int k = 0; k < kBlockBytes / kWordBytes; ++k) {
    uint64_t word = LoadWord(block + kWordBytes * k);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    mask |= (((ZeroBytes(word) >> 7) * kGatherTopBits) >> 56) << (kWordBytes * k);
  }
  return mask;
}

bool BlockBlank(const uint8_t* block) {
  uint64_t any = 0;
  for (int k = 0; k < kBlockBytes / kWordBytes; ++k) any |= LoadWord(block + kWordBytes * k);
  return any == 0;
}

// Codes one block of the page into `out` (kBlockRoomBytes of room, kWideStoreBytes readable
// past the block) and returns the code's length. `run` counts the zeros before the block
// not yet coded; `afterInk` says that none are pending and the block's first byte needs no
// record. The inked stretches are found from a mask of the block's zero bytes rather than
// byte by byte.
size_t EncodeBlock(const uint8_t* block, uint8_t* out, unsigned& run, bool& afterInk) {
  if (BlockBlank(block)) {
    run += kBlockBytes;
    afterInk = false;
    return 0;
  }
  const uint64_t zeros = ZeroMask(block);
  const uint64_t ink = ~zeros;
  auto inkedBytesFrom = [&](int k) {
    return std::min(std::countr_zero(zeros >> k), kBlockBytes - k);
  };
  size_t at = 0;
  int inkEnd = -int(run);  // where the last inked stretch ended, in block bytes
  if (afterInk && (ink & 1) != 0) {
    inkEnd = inkedBytesFrom(0);
    CopyWide(out, block, inkEnd);
    at = size_t(inkEnd);
  }
  // The inked bytes that follow a zero: each takes a record before it.
  for (uint64_t runEnds = ink & ~((ink << 1) | uint64_t(afterInk)); runEnds != 0;
       runEnds &= runEnds - 1) {
    const int k = std::countr_zero(runEnds);
    const int inkedBytes = inkedBytesFrom(k);
    PutRunRecord(out + at, unsigned(k - inkEnd));
    CopyWide(out + at + kRunRecordBytes, block + k, inkedBytes);
    at += kRunRecordBytes + size_t(inkedBytes);
    inkEnd = k + inkedBytes;
  }
  afterInk = (ink >> 63) != 0;
  run = unsigned(kBlockBytes - inkEnd);
  return at;
}

// Codes whole blocks from `position` on while they lie in the stretch and fit in the room.
// Leaves `position` after the last block, or at the start of the zero run it ended with,
// which is left to be coded.
size_t EncodeBlocks(const uint8_t* bytes, int& position, int stretchEnd, uint8_t* out,
                    size_t room) {
  const int lastStart = std::min(stretchEnd, kPageBytes - kWideStoreBytes) - kBlockBytes;
  unsigned run = 0;
  bool afterInk = true;
  size_t written = 0;
  while (position <= lastStart && room - written >= kBlockRoomBytes) {
    written += EncodeBlock(bytes + position, out + written, run, afterInk);
    position += kBlockBytes;
  }
  position -= int(run);
  return written;
}

}  // namespace

// The code alternates between inked stretches, copied as they are, and zero runs, each one
// record; a stretch cut short by the room left goes on in the next call.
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
    const int blocksFrom = position;
    written += EncodeBlocks(bytes, position, stretchEnd, out + written, room);
    if (position == blocksFrom) {
      // Near the end of the room or of the stretch: one inked stretch, exactly.
      if (room == 0) break;
      const size_t end = std::min(size_t(stretchEnd), size_t(position) + room);
      const size_t inkEnd = FindZero(bytes, size_t(position), end);
      CopyBytes(out + written, bytes + position, inkEnd - size_t(position));
      written += inkEnd - size_t(position);
      position = int(inkEnd);
    }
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
    StoreZeros(bytes + position, size_t(stored));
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
    const bool covered =
        codeBytes - i >= kCoveringCodeBytes && kPageBytes - position >= kWideStoreBytes;
    if (covered && code[i] != 0) {
      const uint64_t first = ZeroBytes(LoadWord(code + i));
      const uint64_t second = ZeroBytes(LoadWord(code + i + kWordBytes));
      if ((first | second) != 0) {
        const size_t inkBytes = first != 0 ? size_t(FirstNonZeroByte(first))
                                           : kWordBytes + size_t(FirstNonZeroByte(second));
        std::memcpy(bytes + position, code + i, kWideStoreBytes);
        position += int(inkBytes);
        i += inkBytes;
        continue;
      }
    }
    if (covered && code[i] == 0) {
      const int count = ZeroCount(code[i + 1], code[i + 2]);
      if (count <= kWideStoreBytes) {
        std::memset(bytes + position, 0, kWideStoreBytes);
        position += count;
        i += kRunRecordBytes;
        continue;
      }
    }
    if (code[i] != 0) {
      // An inked stretch, up to the next record or as much as the page still takes.
      const size_t end = std::min(codeBytes, i + size_t(kPageBytes - position));
      const size_t inkEnd = FindZero(code, i, end);
      CopyBytes(bytes + position, code + i, inkEnd - i);
      position += int(inkEnd - i);
      i = inkEnd;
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
