#include "page/page_code.h"

#include "page/page_code_plain.h"

#if defined(__SSE2__)

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace vellomir {
namespace {

// The coder looks at 64 bytes at once: compares with zero and move-masks give a bit for each
// zero byte, and counts of trailing zeros of masks derived from it find where stretches and
// records lie. Stores are 16 bytes wide whatever the stretch's length, where the bytes
// stored past it are certain to be stored again.
constexpr int kWideBytes = 16;
static_assert(kPageCodeMinChunkBytes >= kRunRecordBytes);

// The encoder takes the page this many bytes at a time where the room allows: a block's code
// is at most 2 x 64 + 1 bytes (32 stretches, each after a record), and its last wide
// store may run past that.
constexpr int kBlockBytes = 64;
constexpr size_t kBlockCodeBytes = 2 * kBlockBytes + 1;
constexpr size_t kBlockRoomBytes = kBlockCodeBytes + kWideBytes;
// The decoder stores the zeros of a run this short two wide stores at once.
constexpr int kShortRunBytes = 2 * kWideBytes;
// Any code this long stores at least kShortRunBytes page bytes (a record of 3 bytes stores
// at least one, and a record cut off at the end stores none), so it overwrites whatever a
// wide store left past the bytes it meant.
constexpr size_t kCoveringCodeBytes = 3 * kShortRunBytes + 2 + kRunRecordBytes;

__m128i Load(const uint8_t* bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

void Store(uint8_t* bytes, __m128i value) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), value);
}

// Bit k set where byte k of the 16 is zero.
unsigned ZeroMask16(__m128i value) {
  return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(value, _mm_setzero_si128())));
}

unsigned ZeroMask16(const uint8_t* bytes) {
  return ZeroMask16(Load(bytes));
}

constexpr unsigned kAllZero16 = 0xFFFF;

// Bit k set where byte k of the block is zero. Inlined wherever it is used: it sits in every
// loop over blocks and windows.
[[gnu::always_inline]] inline uint64_t ZeroMask64(const uint8_t* block) {
  return uint64_t(ZeroMask16(block)) | uint64_t(ZeroMask16(block + 16)) << 16 |
         uint64_t(ZeroMask16(block + 32)) << 32 | uint64_t(ZeroMask16(block + 48)) << 48;
}

bool Blank64(const uint8_t* block) {
  const __m128i any = _mm_or_si128(_mm_or_si128(Load(block), Load(block + 16)),
                                   _mm_or_si128(Load(block + 32), Load(block + 48)));
  return ZeroMask16(any) == kAllZero16;
}

// The first byte in from..end - 1 that is not zero, or end. Blank stretches of a page are
// long, so they are skipped a block at a time.
int FindInk(const uint8_t* bytes, int from, int end) {
  int i = from;
  while (i + kBlockBytes <= end && Blank64(bytes + i)) i += kBlockBytes;
  for (; i + kWideBytes <= end; i += kWideBytes) {
    const unsigned zeros = ZeroMask16(bytes + i);
    if (zeros != kAllZero16) return i + std::countr_one(zeros);
  }
  while (i < end && bytes[i] == 0) ++i;
  return i;
}

// The first zero byte in from..end - 1, or end.
size_t FindZero(const uint8_t* bytes, size_t from, size_t end) {
  size_t i = from;
  for (; i + kWideBytes <= end; i += kWideBytes) {
    const unsigned zeros = ZeroMask16(bytes + i);
    if (zeros != 0) return i + size_t(std::countr_zero(zeros));
  }
  while (i < end && bytes[i] != 0) ++i;
  return i;
}

// The count of the record of a run shorter than 65,536, whose leading 0 is in place already:
// CopyWide stored the zero byte that ends the stretch before it.
void PutRunCount(uint8_t* record, uint32_t run) {
  const uint16_t count = uint16_t(run);
  static_assert(std::endian::native == std::endian::little);  // SSE2 machines are
  std::memcpy(record + 1, &count, sizeof count);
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

// The stores of CopyWide past the first, out of line: few stretches are that long.
[[gnu::noinline]] void CopyRestWide(uint8_t* to, const uint8_t* from, uint32_t count) {
  for (uint32_t k = kWideBytes; k <= count; k += kWideBytes) Store(to + k, Load(from + k));
}

// Stores `count` bytes and the one after them, kWideBytes at a time, so up to kWideBytes
// past them; reads as far past `from`.
void CopyWide(uint8_t* to, const uint8_t* from, uint32_t count) {
  Store(to, Load(from));
  if (count >= kWideBytes) CopyRestWide(to, from, count);
}

// The lowest set bit of a mask known not to be 0.
uint32_t LowestBit(uint64_t mask) {
  return uint32_t(__builtin_ctzll(mask));
}

// Codes whole blocks from `position` on while they lie in the stretch and fit in the room.
// Leaves `position` after the last inked byte coded; the zeros after it are left to be coded.
// Each block's stretches are found from two masks, of the bytes that begin one and of the
// bytes that end one, taking the block's edges as zero; a stretch that runs over a block's
// end is coded as two pieces, the second without a record. `position` is inked, so every
// record follows a stretch coded here, whose copy stored the record's 0.
size_t EncodeBlocks(const uint8_t* bytes, int& position, int stretchEnd, uint8_t* out,
                    size_t room) {
  const int lastStart = std::min(stretchEnd, kPageBytes - kWideBytes) - kBlockBytes;
  if (position > lastStart || room < kBlockRoomBytes) return 0;
  const int blocks = std::min((lastStart - position) / kBlockBytes + 1,
                              int((room - kWideBytes) / kBlockCodeBytes));
  const uint8_t* block = bytes + position;
  uint8_t* to = out;
  // Where the last stretch ended, counted from the block's start; the zeros from there on
  // are not yet coded. A run inside a stretch of the page is shorter than 65,536.
  uint32_t inkEnd = 0;
  uint64_t lastByteInked = 1;  // of the block before: the first stretch needs no record
  for (int b = 0; b < blocks; ++b, block += kBlockBytes, inkEnd -= kBlockBytes) {
    const uint64_t ink = ~ZeroMask64(block);
    uint64_t firsts = ink & ~(ink << 1);
    uint64_t lasts = ink & ~(ink >> 1);
    if (firsts == 0) {
      lastByteInked = 0;
      continue;
    }
    auto codeStretch = [&](size_t recordBytes) {
      const uint32_t first = LowestBit(firsts);
      const uint32_t end = LowestBit(lasts) + 1;
      PutRunCount(to, first - inkEnd);
      CopyWide(to + recordBytes, block + first, end - first);
      to += recordBytes + (end - first);
      inkEnd = end;
      firsts &= firsts - 1;
      lasts &= lasts - 1;
    };
    // Where the first stretch goes on from the block before, its bytes overwrite its record.
    codeStretch((ink & lastByteInked) != 0 ? 0 : kRunRecordBytes);
    while (firsts != 0) codeStretch(kRunRecordBytes);
    lastByteInked = ink >> 63;
  }
  position += int(uint32_t(blocks * kBlockBytes) + inkEnd);
  return size_t(to - out);
}

// Stores exactly `count` zeros, no further than the page's end; returns how many.
int StoreZeros(uint8_t* bytes, int position, int count) {
  const int stored = std::min(count, kPageBytes - position);
  std::memset(bytes + position, 0, size_t(stored));
  return stored;
}

// The wide decoder takes the code a window of 64 bytes at a time, from the mask of the
// window's zero bytes. A window is begun only where the code left in the piece and the room
// left in the page cover all its wide stores: no byte of its code stores more than
// 2 x kShortRunBytes page bytes, the excess of wide stores counted, but those of a long
// run, after which the room is looked at again.
constexpr size_t kWindowBytes = 64;
constexpr size_t kLastStepStart = kWindowBytes - kWideBytes;
constexpr size_t kWindowCodeBytes = kWindowBytes + kWideBytes + kCoveringCodeBytes;
constexpr int kWindowPageBytes = int(kWindowBytes) * 2 * kShortRunBytes;
constexpr uint64_t kEveryFourthBit = 0x1111111111111111;

// The bytes that begin records, from the mask of the zero bytes of a window that begins with
// an inked byte or a record and holds no two zeros side by side. Then the zeros fall into
// chains two bytes apart (a record's 0, its count's high byte, the next record's 0 after a
// single inked byte, ...) and of each chain the first zero and every second one after it
// begin records: those 0 modulo 4 from the chain's start. Filling the byte between two
// zeros of a chain makes it solid, and adding the chain's first bit clears the chain; so
// the chains that begin at 0 or 1 modulo 4 are picked out. A zero of such a chain begins a
// record where it lies at 0 or 1 modulo 4 itself; a zero of any other chain where it does
// not (a chain's zeros lie all at even or all at odd places).
uint64_t RecordStarts(uint64_t zeros) {
  const uint64_t chainStarts = zeros & ~(zeros << 2);
  const uint64_t solid = zeros | (zeros & zeros >> 2) << 1;
  auto startingAt = [&](uint64_t phaseBits) {
    return solid & ~(solid + (chainStarts & phaseBits));
  };
  const uint64_t phases01 = kEveryFourthBit * 3;
  const uint64_t chains01 = startingAt(kEveryFourthBit) | startingAt(kEveryFourthBit << 1);
  return zeros & ~(chains01 ^ phases01);
}

// Decodes a window whose records RecordStarts finds into the page from `to` on; returns how
// much code it took. Every record is known before any is decoded, so finding the next waits
// on no count or length. Stops after a long run that brings the page near its end.
size_t DecodeWindowAtOnce(const uint8_t* window, uint64_t zeros, uint8_t*& to,
                          const uint8_t* pageEnd) {
  const __m128i blank = _mm_setzero_si128();
  const uint8_t* ink = window;  // where the stretch before the next record begins
  for (uint64_t starts = RecordStarts(zeros); starts != 0; starts &= starts - 1) {
    const uint8_t* record = window + LowestBit(starts);
    CopyWide(to, ink, uint32_t(record - ink));
    to += record - ink;
    uint16_t count;
    std::memcpy(&count, record + 1, sizeof count);
    ink = record + kRunRecordBytes;
    if (count > kShortRunBytes) {
      const size_t stored = std::min(size_t(count), size_t(pageEnd - to));
      std::memset(to, 0, stored);
      to += stored;
      if (to > pageEnd - kWindowPageBytes) return size_t(ink - window);
      continue;
    }
    Store(to, blank);
    Store(to + kWideBytes, blank);
    to += count;
  }
  // The stretch of ink the window ends with goes on in the next.
  const uint8_t* windowEnd = window + kWindowBytes;
  if (ink >= windowEnd) return size_t(ink - window);
  CopyWide(to, ink, uint32_t(windowEnd - ink));
  to += windowEnd - ink;
  return kWindowBytes;
}

// Decodes a window step by step: an inked stretch (perhaps none), then the record that ends
// it; returns how much code it took.
size_t DecodeWindowStepwise(const uint8_t* window, uint64_t zeros, int& position,
                            uint8_t* bytes) {
  const __m128i blank = _mm_setzero_si128();
  size_t j = 0;
  do {
    Store(bytes + position, Load(window + j));
    const int inkedBytes = std::countr_zero(zeros >> j);
    if (inkedBytes >= kWideBytes) {
      position += kWideBytes;
      j += kWideBytes;
      continue;
    }
    position += inkedBytes;
    j += size_t(inkedBytes);
    const int count = ZeroCount(window[j + 1], window[j + 2]);
    j += kRunRecordBytes;
    if (count > kWideBytes) {
      position += StoreZeros(bytes, position, count);
      break;
    }
    Store(bytes + position, blank);
    position += count;
  } while (j <= kLastStepStart);
  return j;
}

// Decodes windows while they are covered; returns where it stopped in the code. Zeros side
// by side, the byte after the window counted (a count that is a multiple of 256, records back
// to back), leave the window to be taken step by step; so every count in a window taken at
// once is at least 1.
size_t DecodeWindows(const uint8_t* code, size_t codeBytes, size_t i, int& position,
                     uint8_t* bytes) {
  if (codeBytes < kWindowCodeBytes) return i;
  const size_t lastWindow = codeBytes - kWindowCodeBytes;
  while (i <= lastWindow && position <= kPageBytes - kWindowPageBytes) {
    const uint64_t zeros = ZeroMask64(code + i);
    if ((zeros & zeros >> 1) != 0 || (zeros >> 63 != 0 && code[i + kWindowBytes] == 0)) {
      i += DecodeWindowStepwise(code + i, zeros, position, bytes);
      continue;
    }
    uint8_t* to = bytes + position;
    i += DecodeWindowAtOnce(code + i, zeros, to, bytes + kPageBytes);
    position = int(to - bytes);
  }
  return i;
}

// Decodes one stretch or record exactly, as far as the piece and the page go; returns where
// it stopped in the code.
size_t DecodeExactly(const uint8_t* code, size_t codeBytes, size_t i, int& position, uint8_t* bytes,
                     PageDecoder& decoder) {
  if (code[i] != 0) {
    const size_t end = std::min(codeBytes, i + size_t(kPageBytes - position));
    const size_t inkEnd = FindZero(code, i, end);
    std::memcpy(bytes + position, code + i, inkEnd - i);
    position += int(inkEnd - i);
    return inkEnd;
  }
  if (codeBytes - i >= kRunRecordBytes) {
    position += StoreZeros(bytes, position, ZeroCount(code[i + 1], code[i + 2]));
    return i + kRunRecordBytes;
  }
  // The record goes on in the next piece, if there is one.
  decoder.countBytesOwed = uint8_t(kRunRecordBytes - (codeBytes - i));
  if (decoder.countBytesOwed == 1) decoder.countLow = code[i + 1];
  return codeBytes;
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
      std::memcpy(out + written, bytes + position, inkEnd - size_t(position));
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
  // Finish a record that the last piece began.
  if (decoder.countBytesOwed == 2 && i < codeBytes) {
    decoder.countLow = code[i++];
    decoder.countBytesOwed = 1;
  }
  if (decoder.countBytesOwed == 1 && i < codeBytes) {
    position += StoreZeros(bytes, position, ZeroCount(decoder.countLow, code[i++]));
    decoder.countBytesOwed = 0;
  }
  if (decoder.countBytesOwed != 0) return;
  i = DecodeWindows(code, codeBytes, i, position, bytes);
  // Near the end of the piece or of the page.
  while (i < codeBytes && position < kPageBytes) {
    i = DecodeExactly(code, codeBytes, i, position, bytes, decoder);
  }
  decoder.position = position;
}

}  // namespace vellomir

#else  // machines without SSE2 take the plain coder

namespace vellomir {

size_t EncodePage(const PageBuffer& page, PageEncoder& encoder, uint8_t* out,
                  size_t capacityBytes) {
  return EncodePagePlain(page, encoder, out, capacityBytes);
}

void DecodePage(const uint8_t* code, size_t codeBytes, PageDecoder& decoder, PageBuffer& page) {
  DecodePagePlain(code, codeBytes, decoder, page);
}

}  // namespace vellomir

#endif
