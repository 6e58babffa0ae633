// The MacPaint code on its own: rows decoded piece by piece, packing against decoding, and
// what makes a bare file and a MacBinary header.
#include "tools/macpaint.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "macpaint_files.h"

namespace vellomir {
namespace {

using testing::Bytes;

PageBuffer Decoded(const Bytes& rows, MacPaintDecoder& decoder) {
  PageBuffer page;
  DecodeMacPaintRows(rows.data(), rows.size(), decoder, page);
  return page;
}

Bytes LineBytes(const PageBuffer& page, int line, int from, int count) {
  return Bytes(page.Line(line) + from, page.Line(line) + from + count);
}

TEST(MacPaintRows, RunsOfEachKindFillTheRow) {
  struct Case {
    const char* what;
    Bytes row;
    Bytes expected;  // the line's first 80 bytes
  };
  Bytes ones(72, 0xFF);
  Bytes literal;
  for (int i = 0; i < 72; ++i) literal.push_back(uint8_t(i + 1));
  Bytes literalRow = literal;
  literalRow.insert(literalRow.begin(), 71);
  Bytes skipped = {0x80, 0x80, 0xB9, 0xFF};
  Bytes mixed = {0x80, 0x01, 0xAA, 0x55, 0x80, 0xBB, 0x0F};  // 2 copied, 70 repeated
  Bytes mixedExpected = {0xAA, 0x55};
  mixedExpected.insert(mixedExpected.end(), 70, 0x0F);
  const Case cases[] = {
      {"B9 FF repeats FF 72 times", {0xB9, 0xFF}, ones},
      {"00..7F copies h + 1 bytes", literalRow, literal},
      {"80 makes nothing", skipped, ones},
      {"copied and repeated runs add up", mixed, mixedExpected},
  };
  for (const Case& c : cases) {
    MacPaintDecoder decoder;
    const PageBuffer page = Decoded(c.row, decoder);
    Bytes expected = c.expected;
    expected.resize(kPageWidthBytes, 0);
    EXPECT_EQ(LineBytes(page, 0, 0, kPageWidthBytes), expected) << c.what;
    EXPECT_EQ(decoder.row, 1) << c.what;
    EXPECT_EQ(decoder.rowBytes, 0) << c.what;
  }
}

TEST(MacPaintRows, RunPastTheRowIsStoredWholeAndTheNextRowStartsAtItsLine) {
  // 71 bytes, then a run of 128: the row holds 199 bytes, 79 of them on the next line, which
  // the next row (a run of 72) overwrites in part.
  Bytes rows = {0xBA, 0x11, 0x81, 0x22, 0xB9, 0x33};
  MacPaintDecoder decoder;
  const PageBuffer page = Decoded(rows, decoder);
  EXPECT_EQ(LineBytes(page, 0, 0, 71), Bytes(71, 0x11));
  EXPECT_EQ(LineBytes(page, 0, 71, 49), Bytes(49, 0x22));
  EXPECT_EQ(LineBytes(page, 1, 0, 72), Bytes(72, 0x33));
  EXPECT_EQ(LineBytes(page, 1, 72, 7), Bytes(7, 0x22));
  EXPECT_EQ(LineBytes(page, 1, 79, 41), Bytes(41, 0));
  EXPECT_EQ(decoder.row, 2);
}

TEST(MacPaintRows, OvershootingEveryRowNeverPassesLine720) {
  // Each row 71 bytes and a run of 128 (3 + 2 bytes), the most a row can reach.
  Bytes rows;
  for (int r = 0; r < kMacPaintHeightLines; ++r) rows.insert(rows.end(), {0xBA, 0xFF, 0x81, 0xFF});
  rows.insert(rows.end(), 1000, 0x7F);  // past the last row: not used
  MacPaintDecoder decoder;
  PageBuffer page;
  const size_t used = DecodeMacPaintRows(rows.data(), rows.size(), decoder, page);
  EXPECT_EQ(used, size_t(4 * kMacPaintHeightLines));
  EXPECT_TRUE(decoder.Done());
  EXPECT_EQ(LineBytes(page, 720, 0, 79), Bytes(79, 0xFF));
  EXPECT_EQ(LineBytes(page, 720, 79, 41), Bytes(41, 0));
  for (int line = 721; line < kPageHeightLines; ++line) {
    ASSERT_EQ(LineBytes(page, line, 0, kPageWidthBytes), Bytes(kPageWidthBytes, 0)) << line;
  }
}

TEST(MacPaintRows, PiecesOfAnyLengthDecodeAsTheWhole) {
  const Bytes rows = testing::PackedPicture();
  const PageBuffer expected = testing::PicturePage();
  for (size_t piece : {size_t(1), size_t(2), size_t(3), size_t(127), size_t(128), rows.size()}) {
    MacPaintDecoder decoder;
    PageBuffer page;
    for (size_t at = 0; at < rows.size(); at += piece) {
      DecodeMacPaintRows(rows.data() + at, std::min(piece, rows.size() - at), decoder, page);
    }
    EXPECT_TRUE(decoder.Done()) << piece;
    EXPECT_TRUE(page.bytes == expected.bytes) << "pieces of " << piece;
  }
}

TEST(MacPaintRows, PackedRowsDecodeToThemselvesAndFitTheirRoom) {
  std::mt19937 random(5);
  uint8_t row[kMacPaintWidthBytes];
  uint8_t packed[kPackedRowMaxBytes + 64];
  for (int trial = 0; trial < 2000; ++trial) {
    // Few distinct values make runs of every length; many make long copies.
    const int values = 1 + trial % 5 * 60;
    for (uint8_t& b : row) b = uint8_t(random() % values);
    const size_t length = PackMacPaintRow(row, packed);
    ASSERT_LE(length, size_t(kPackedRowMaxBytes));
    MacPaintDecoder decoder;
    PageBuffer page;
    ASSERT_EQ(DecodeMacPaintRows(packed, length, decoder, page), length);
    ASSERT_EQ(decoder.row, 1);
    ASSERT_EQ(std::memcmp(page.Line(0), row, sizeof row), 0) << trial;
  }
  uint8_t example[kMacPaintWidthBytes] = {};
  std::memset(example + 10, 0xFF, 62);
  ASSERT_EQ(PackMacPaintRow(example, packed), 4u);
  EXPECT_EQ(Bytes(packed, packed + 4), (Bytes{0xF7, 0x00, 0xC3, 0xFF}));
}

TEST(MacBinary, OnlyAFileThatBeginsWithAMacPaintVersionIsBare) {
  const MacBinaryHeader made = MakeMacBinaryHeader("Dog", 1024);
  MacBinaryHeader otherType = made;  // a MacBinary II header of another type, its CRC right
  std::memcpy(otherType.data() + 65, "TEXT", 4);
  const uint16_t crc = MacBinaryCrc(otherType.data(), 124);
  otherType[124] = uint8_t(crc >> 8);
  otherType[125] = uint8_t(crc);
  MacBinaryHeader badCrc = otherType;
  badCrc[125] ^= 1;
  MacBinaryHeader macBinaryOne = otherType;  // no CRC and no version bytes
  std::fill(macBinaryOne.begin() + 122, macBinaryOne.end(), 0);
  auto changed = [&](int offset, uint8_t value) {
    MacBinaryHeader header = made;
    header[offset] = value;
    return Bytes(header.begin(), header.end());
  };
  auto block = [](const MacBinaryHeader& header) { return Bytes(header.begin(), header.end()); };
  // A bare file's first block: the version, then the first of its patterns.
  auto bare = [](Bytes version) {
    version.resize(kMacPaintBlockBytes, 0xAA);
    return version;
  };
  struct Case {
    const char* what;
    Bytes first;
    bool bare;
  };
  const Case cases[] = {
      {"MacBinary II, type PNTG", block(made), false},
      {"MacBinary II, type TEXT", block(otherType), false},
      {"MacBinary II, wrong CRC", block(badCrc), false},
      {"MacBinary I, type TEXT", block(macBinaryOne), false},
      {"byte 0 not zero", changed(0, 1), false},
      {"name length 0", changed(1, 0), false},
      {"name length 64", changed(1, 64), false},
      {"byte 74 not zero", changed(74, 1), false},
      {"version 0", bare({0, 0, 0, 0}), true},
      {"version 2", bare({0, 0, 0, 2}), true},
      {"version 3", bare({0, 0, 0, 3}), true},
      {"version 1", bare({0, 0, 0, 1}), false},
      {"version 4", bare({0, 0, 0, 4}), false},
      {"version 200h", bare({0, 0, 2, 0}), false},
      {"byte 0 not zero before version 2", bare({1, 0, 0, 2}), false},
      {"name length 1 before version 2", bare({0, 1, 0, 2}), false},
      {"only the version", {0, 0, 0, 2}, true},
      {"three bytes of it", {0, 0, 0}, false},
      {"empty", {}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsBareMacPaint(c.first.data(), c.first.size()), c.bare) << c.what;
  }
  EXPECT_EQ(MacPaintRowsOffset(true), 512u);
  EXPECT_EQ(MacPaintRowsOffset(false), 640u);
}

TEST(MacBinary, MadeHeaderHoldsNameTypeLengthAndCrc) {
  const MacBinaryHeader header = MakeMacBinaryHeader("Big:Dog", 0x012345);
  EXPECT_EQ(header[1], 7);
  EXPECT_EQ(std::string(header.begin() + 2, header.begin() + 9), "Big-Dog");
  EXPECT_EQ(std::string(header.begin() + 65, header.begin() + 73), "PNTGMPNT");
  EXPECT_EQ(Bytes(header.begin() + 83, header.begin() + 91), (Bytes{0, 1, 0x23, 0x45, 0, 0, 0, 0}));
  EXPECT_EQ(MacBinaryCrc(header.data(), 124), header[124] << 8 | header[125]);
  // The check value of this CRC (XMODEM's): "123456789" gives 31C3h.
  EXPECT_EQ(MacBinaryCrc(reinterpret_cast<const uint8_t*>("123456789"), 9), 0x31C3);
}

TEST(MacBinary, TitleAndAuthorComeFromNameAndCreator) {
  const std::string name61(61, 'n');
  EXPECT_EQ(std::string(MacBinaryTitle(MakeMacBinaryHeader(name61, 0)).data(), 60),
            std::string(60, 'n'));
  EXPECT_EQ(std::string(MacBinaryTitle(MakeMacBinaryHeader("Dog", 0)).data(), 60),
            "Dog" + std::string(57, ' '));
  MacBinaryHeader header = MakeMacBinaryHeader("Dog", 0);
  EXPECT_EQ(std::string(MacBinaryAuthor(header).data(), 25), "MPNT" + std::string(21, ' '));
  header[73] = 'x';  // Finder flags that are neither 0 nor 1 run on to byte 74, zero
  EXPECT_EQ(std::string(MacBinaryAuthor(header).data(), 25), "MPNTx" + std::string(20, ' '));
  header[2 + 1] = 0;  // the name ends at its first zero
  EXPECT_EQ(std::string(MacBinaryTitle(header).data(), 3), "D  ");
  header[2 + 1] = 'o';
  header[1] = 1;  // the title runs to the first zero whatever the length byte says
  EXPECT_EQ(std::string(MacBinaryTitle(header).data(), 4), "Dog ");
}

}  // namespace
}  // namespace vellomir
