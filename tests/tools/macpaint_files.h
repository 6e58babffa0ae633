// MacPaint files built from their parts for the picture tests: packed rows, the bare file
// (the 512-byte MacPaint header and the rows) and the MacBinary-wrapped one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "page/page_buffer.h"
#include "tools/macpaint.h"

namespace vellomir::testing {

using Bytes = std::vector<uint8_t>;

// Byte b of row r of a picture with ink everywhere and in varied runs.
inline uint8_t PictureByte(int row, int column) {
  return column < row % 40 ? uint8_t(0xFF) : uint8_t(row * 7 + column * 13 + (column / 9) * 5);
}

// The 720 rows of PictureByte packed as a file holds them.
inline Bytes PackedPicture() {
  Bytes rows;
  uint8_t row[kMacPaintWidthBytes];
  uint8_t packed[kPackedRowMaxBytes];
  for (int r = 0; r < kMacPaintHeightLines; ++r) {
    for (int b = 0; b < kMacPaintWidthBytes; ++b) row[b] = PictureByte(r, b);
    rows.insert(rows.end(), packed, packed + PackMacPaintRow(row, packed));
  }
  return rows;
}

// `count` blank rows, each the single run B9h 00h.
inline Bytes BlankRows(int count) {
  Bytes rows;
  for (int r = 0; r < count; ++r) rows.insert(rows.end(), {0xB9, 0x00});
  return rows;
}

// The page a whole import of PackedPicture gives.
inline PageBuffer PicturePage() {
  PageBuffer page;
  for (int r = 0; r < kMacPaintHeightLines; ++r) {
    for (int b = 0; b < kMacPaintWidthBytes; ++b) page.Line(r)[b] = PictureByte(r, b);
  }
  return page;
}

// The MacPaint header (the version, patterns left blank) and the rows. Each file is sized
// once and filled in place.
inline Bytes BareMacPaint(const Bytes& rows, uint8_t version = 2) {
  Bytes file(kMacPaintHeaderBytes + rows.size(), 0);
  file[3] = version;
  std::copy(rows.begin(), rows.end(), file.begin() + kMacPaintHeaderBytes);
  return file;
}

// The bare file behind `header`, padded with zeros to whole blocks.
inline Bytes Wrapped(const MacBinaryHeader& header, const Bytes& bare) {
  const size_t blocks =
      (header.size() + bare.size() + kMacPaintBlockBytes - 1) / kMacPaintBlockBytes;
  Bytes file(blocks * kMacPaintBlockBytes, 0);
  std::copy(bare.begin(), bare.end(), std::copy(header.begin(), header.end(), file.begin()));
  return file;
}

inline Bytes WrappedMacPaint(std::string_view name, const Bytes& rows) {
  const Bytes bare = BareMacPaint(rows);
  return Wrapped(MakeMacBinaryHeader(name, uint32_t(bare.size())), bare);
}

}  // namespace vellomir::testing
