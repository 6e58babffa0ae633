/*
 * Converts between the page and MacPaint files, working on byte buffers only. For reading, the
 * first bytes tell a bare file from one with a MacBinary header, which fixes where the packed rows
 * start. The rows may then be fed to DecodeMacPaintRows in pieces of any size, because the decoder
 * carries the row, the position in it and any unfinished run from call to call. For writing, a
 * header is built and each row is packed on its own, with no state kept between rows.
 */
#include "tools/macpaint.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "shell/text_field.h"

namespace vellomir {
namespace {

constexpr int kNameLengthOffset = 1;
constexpr int kNameOffset = 2;
constexpr int kTypeOffset = 65;
constexpr int kCreatorOffset = 69;
constexpr int kDataForkLengthOffset = 83;
constexpr int kWriterVersionOffset = 122;
constexpr int kReaderVersionOffset = 123;
constexpr int kCrcOffset = 124;
constexpr uint8_t kMacBinaryTwo = 129;
constexpr uint16_t kCrcPolynomial = 0x1021;

// A header byte that carries no data: the decoder skips it and reads the next one.
constexpr uint8_t kNoRun = 0x80;
constexpr int kLongestRun = 128;
// Header 255 gives 2 repeats and header 129 gives 128, the longest run.
constexpr int kRepeatBase = 257;  // a repeat header h repeats its byte 257 - h times

constexpr int kVersionBytes = 4;
constexpr uint8_t kMacPaintVersions[] = {0, 2, 3};

// A row ends once it holds 72 bytes, so the last row's final run starts at its byte 71 at the
// latest and stays inside the page.
static_assert((kMacPaintHeightLines - 1) * kPageWidthBytes + kMacPaintWidthBytes - 1 +
                  kLongestRun <=
              kPageBytes);

uint8_t* StoreAt(const MacPaintDecoder& decoder, PageBuffer& page) {
  return page.Line(decoder.row) + decoder.rowBytes;
}

// Called only when a whole run is stored. A run is not split between rows: at byte 70 a run of 5
// reaches 75, the row ends and the next one starts at byte 0.
void EndRunOfRow(MacPaintDecoder& decoder) {
  if (decoder.rowBytes >= kMacPaintWidthBytes) {
    ++decoder.row;
    decoder.rowBytes = 0;
  }
}

}  // namespace

// Takes the bits from the top down, starting from 0. The single byte 0x01 becomes 0x8000 after
// seven shifts, and the eighth drops the top bit and leaves 0x1021.
uint16_t MacBinaryCrc(const uint8_t* bytes, size_t count) {
  uint16_t crc = 0;
  for (size_t i = 0; i < count; ++i) {
    crc ^= uint16_t(bytes[i] << 8);
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 0x8000) ? uint16_t(crc << 1 ^ kCrcPolynomial) : uint16_t(crc << 1);
    }
  }
  return crc;
}

// The first four bytes must read as a version of 0, 2 or 3, high byte first. A MacBinary header
// with a name fails, since its byte 1 holds the name's length.
bool IsBareMacPaint(const uint8_t* bytes, size_t count) {
  if (count < size_t(kVersionBytes)) return false;
  const bool highBytesZero = bytes[0] == 0 && bytes[kNameLengthOffset] == 0 && bytes[2] == 0;
  return highBytesZero && std::find(std::begin(kMacPaintVersions), std::end(kMacPaintVersions),
                                    bytes[3]) != std::end(kMacPaintVersions);
}

size_t MacPaintRowsOffset(bool bare) {
  return size_t(bare ? kMacPaintHeaderBytes : kMacBinaryHeaderBytes + kMacPaintHeaderBytes);
}

// Stops at the first zero byte and does not consult the length byte; a longer name is cut and a
// shorter one keeps its blank padding.
std::array<char, kTitleChars> MacBinaryTitle(const MacBinaryHeader& header) {
  std::array<char, kTitleChars> title = BlankField<kTitleChars>();
  for (int i = 0; i < kTitleChars && header[kNameOffset + i] != 0; ++i) {
    title[i] = char(header[kNameOffset + i]);
  }
  return title;
}

// Both 0 and 1 end the text here, not just 0.
std::array<char, kAuthorChars> MacBinaryAuthor(const MacBinaryHeader& header) {
  std::array<char, kAuthorChars> author = BlankField<kAuthorChars>();
  for (int i = 0; i < kAuthorChars && header[kCreatorOffset + i] > 1; ++i) {
    author[i] = char(header[kCreatorOffset + i]);
  }
  return author;
}

MacBinaryHeader MakeMacBinaryHeader(std::string_view name, uint32_t dataForkBytes) {
  MacBinaryHeader header{};
  name = name.substr(0, kMacNameMaxChars);
  header[kNameLengthOffset] = uint8_t(name.size());
  // The colon separates folders in classic Mac OS paths, so it cannot stand in a file name.
  for (size_t i = 0; i < name.size(); ++i) {
    header[kNameOffset + i] = name[i] == ':' ? uint8_t('-') : uint8_t(name[i]);
  }
  std::memcpy(header.data() + kTypeOffset, "PNTG", 4);
  std::memcpy(header.data() + kCreatorOffset, "MPNT", 4);
  // Stored high byte first: 0x00012345 becomes 00 01 23 45.
  for (int i = 0; i < 4; ++i) {
    header[kDataForkLengthOffset + i] = uint8_t(dataForkBytes >> (24 - 8 * i));
  }
  header[kWriterVersionOffset] = kMacBinaryTwo;
  header[kReaderVersionOffset] = kMacBinaryTwo;
  // The sum covers bytes 0..123, so every field before it must be filled in by now.
  const uint16_t crc = MacBinaryCrc(header.data(), kCrcOffset);
  header[kCrcOffset] = uint8_t(crc >> 8);
  header[kCrcOffset + 1] = uint8_t(crc);
  return header;
}

// Returns the bytes consumed, which is less than `count` only when the picture is complete. If a
// piece ends inside a literal, or between a repeat header and its value, the next call goes on
// from there with the same decoder.
size_t DecodeMacPaintRows(const uint8_t* packed, size_t count, MacPaintDecoder& decoder,
                          PageBuffer& page) {
  size_t used = 0;
  while (used < count && !decoder.Done()) {
    if (decoder.literalBytesOwed > 0) {
      const int take = int(std::min<size_t>(size_t(decoder.literalBytesOwed), count - used));
      std::memcpy(StoreAt(decoder, page), packed + used, size_t(take));
      used += size_t(take);
      decoder.rowBytes += take;
      decoder.literalBytesOwed -= take;
      // Tested only after the literal's last byte, so that a literal arriving in pieces lands just
      // as it would whole.
      if (decoder.literalBytesOwed == 0) EndRunOfRow(decoder);
    } else if (decoder.repeatsOwed > 0) {
      std::memset(StoreAt(decoder, page), packed[used++], size_t(decoder.repeatsOwed));
      decoder.rowBytes += decoder.repeatsOwed;
      decoder.repeatsOwed = 0;
      EndRunOfRow(decoder);
    } else {
      const uint8_t header = packed[used++];
      if (header < kNoRun) {
        decoder.literalBytesOwed = header + 1;
      } else if (header > kNoRun) {
        decoder.repeatsOwed = kRepeatBase - header;
      }
    }
  }
  return used;
}

// Returns the packed size. 72 equal bytes become two, the header 257 - 72 = 185 and the value; at
// worst a row takes 73 bytes, so `out` needs that much room.
size_t PackMacPaintRow(const uint8_t* row, uint8_t* out) {
  size_t written = 0;
  int literalStart = 0;
  int literalBytes = 0;
  auto flushLiteral = [&] {
    if (literalBytes == 0) return;
    out[written++] = uint8_t(literalBytes - 1);
    std::memcpy(out + written, row + literalStart, size_t(literalBytes));
    written += size_t(literalBytes);
    literalBytes = 0;
  };
  for (int i = 0; i < kMacPaintWidthBytes;) {
    int run = 1;
    while (i + run < kMacPaintWidthBytes && run < kLongestRun && row[i + run] == row[i]) ++run;
    // A pair inside a literal costs as much either way; a run of three or more saves bytes.
    if (run >= 3 || (run == 2 && literalBytes == 0)) {
      flushLiteral();
      out[written++] = uint8_t(kRepeatBase - run);
      out[written++] = row[i];
      i += run;
    } else {
      // The literal stays contiguous in the row, because a repeat run flushes it first; its start
      // is therefore set only once.
      if (literalBytes == 0) literalStart = i;
      literalBytes += run;
      i += run;
    }
  }
  flushLiteral();
  return written;
}

}  // namespace vellomir
