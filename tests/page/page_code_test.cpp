// The run-length code of pages: exact bytes against a plainly written coder, round trips
// through pieces of every size, and code that runs past the page or stops short.
#include "page/page_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "page/page_code_plain.h"

namespace vellomir {
namespace {

using Code = std::vector<uint8_t>;

constexpr int kStretch = kPageCodeStretchBytes;

std::unique_ptr<PageBuffer> BlankPage() {
  return std::make_unique<PageBuffer>();
}

std::unique_ptr<PageBuffer> FilledPage(uint8_t value) {
  auto page = BlankPage();
  page->bytes.fill(value);
  return page;
}

// The code written the slow way: byte by byte over each stretch, a pending run written
// before the next inked byte and at the stretch's end.
Code ReferenceCode(const PageBuffer& page) {
  Code code;
  auto writeRun = [&](unsigned run) {
    code.insert(code.end(), {0, uint8_t(run), uint8_t(run >> 8)});
  };
  for (int start : {0, kStretch}) {
    const int end = start == 0 ? kStretch : kPageBytes;
    unsigned run = 0;
    for (int i = start; i < end; ++i) {
      if (page.bytes[i] == 0) {
        ++run;
        continue;
      }
      if (run > 0) writeRun(run);
      run = 0;
      code.push_back(page.bytes[i]);
    }
    if (run > 0) writeRun(run);
  }
  return code;
}

// The chunk holds stale bytes before each call, so that code the encoder leaves unwritten
// shows.
Code Encode(const PageBuffer& page, size_t chunkBytes = 8192) {
  Code code;
  std::vector<uint8_t> chunk(chunkBytes);
  PageEncoder encoder;
  while (!encoder.Done()) {
    std::fill(chunk.begin(), chunk.end(), 0xA5);
    const size_t written = EncodePage(page, encoder, chunk.data(), chunk.size());
    if (written == 0) {
      ADD_FAILURE() << "no progress at page byte " << encoder.position;
      break;
    }
    code.insert(code.end(), chunk.begin(), chunk.begin() + written);
  }
  EXPECT_EQ(EncodePage(page, encoder, chunk.data(), chunk.size()), 0u);
  return code;
}

// Decodes the code in pieces of `pieceBytes` into `page`.
PageDecoder Decode(const Code& code, PageBuffer& page, size_t pieceBytes = 8192) {
  PageDecoder decoder;
  for (size_t at = 0; at < code.size(); at += pieceBytes) {
    DecodePage(code.data() + at, std::min(pieceBytes, code.size() - at), decoder, page);
  }
  return decoder;
}

Code Concat(std::initializer_list<Code> parts) {
  Code all;
  for (const Code& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(PageCode_Encode, BlankPageIsTwoRecords) {
  EXPECT_EQ(Encode(*BlankPage()), (Code{0, 0x00, 0x00, 0, 0x00, 0xFE}));
}

TEST(PageCode_Encode, InkOnlyInFirstByte) {
  auto page = BlankPage();
  page->bytes[0] = 0xFF;
  EXPECT_EQ(Encode(*page), (Code{0xFF, 0, 0xFF, 0xFF, 0, 0x00, 0xFE}));
}

TEST(PageCode_Encode, RunAcrossStretchesBecomesTwoRecords) {
  auto page = BlankPage();
  page->bytes[kStretch - 2] = 0x11;  // zeros at 65,535, 65,536 and 65,537
  page->bytes[kStretch + 2] = 0x22;
  const Code expected = {0,    0xFE, 0xFF,         // 65,534 zeros
                         0x11, 0,    0x01, 0x00,   // byte 65,535 ends the first stretch
                         0,    0x02, 0x00,         // 65,536 and 65,537 start the second
                         0x22, 0,    0xFD, 0xFD};  // the last 65,021
  EXPECT_EQ(Encode(*page), expected);
}

TEST(PageCode_Encode, FullPageIsItsOwnBytes) {
  auto page = FilledPage(0x5A);
  EXPECT_EQ(Encode(*page), Code(kPageBytes, 0x5A));
}

TEST(PageCode_Encode, WorstCaseStaysWithinItsBound) {
  auto page = BlankPage();
  for (int i = 1; i < kPageBytes; i += 2) page->bytes[i] = 0x81;  // every zero alone
  const Code code = Encode(*page);
  EXPECT_EQ(code, ReferenceCode(*page));
  EXPECT_LE(code.size(), kPageCodeMaxBytes);
}

// An inked stretch of each length at every place of the first blocks the encoder takes,
// running over a block's end or ending on it, after a short and before a long zero run;
// the room is the least, about one block's code, or a whole chunk.
TEST(PageCode_Encode, StretchAtEveryPlaceOfABlock) {
  for (int inkedBytes : {1, 2, 15, 16, 17, 63, 64, 65}) {
    for (int offset = 0; offset < 140; ++offset) {
      auto page = BlankPage();
      std::fill_n(page->bytes.begin(), 3, 0x11);  // the encoder's blocks start here
      std::fill_n(page->bytes.begin() + 4 + offset, inkedBytes, 0x22);
      page->bytes[300] = 0x33;
      const Code reference = ReferenceCode(*page);
      for (size_t chunkBytes : {kPageCodeMinChunkBytes, size_t(145), size_t(146), size_t(8192)}) {
        ASSERT_EQ(Encode(*page, chunkBytes), reference)
            << inkedBytes << " bytes at " << offset << " chunk " << chunkBytes;
      }
    }
  }
}

// Pages of many kinds, each coded as the slow coder does and restored exactly, whatever the
// page held before and whatever the sizes of the pieces.
class PageCodeRoundTrip : public ::testing::TestWithParam<int> {};

std::unique_ptr<PageBuffer> VariedPage(int kind) {
  auto page = BlankPage();
  std::mt19937 random(uint32_t(kind) * 7919u + 1);
  auto inkEvery = [&](int oneIn) {
    for (auto& byte : page->bytes) {
      if (int(random() % uint32_t(oneIn)) == 0) byte = uint8_t(1 + random() % 255);
    }
  };
  switch (kind) {
    case 0:
      break;  // blank
    case 1:
      page->bytes.fill(0xFF);
      break;
    case 2:
      inkEvery(2);
      break;
    case 3:
      inkEvery(50);
      break;
    case 4:
      inkEvery(5000);
      break;
    case 5:  // the whole first stretch blank, a long run in the second
      page->bytes.fill(0x42);
      std::fill_n(page->bytes.begin(), kStretch, 0);
      std::fill_n(page->bytes.begin() + kStretch + 1, kPageBytes - kStretch - 2, 0);
      break;
    case 8:  // the longest counted run, 65,535 zeros, then a blank second stretch
      page->bytes[0] = 0x42;
      break;
    case 6:  // ink only in the very last byte and around the stretch edge
      page->bytes[kPageBytes - 1] = 1;
      page->bytes[kStretch - 1] = 2;
      page->bytes[kStretch] = 3;
      break;
    case 7:  // text-like lines: short inked spans with gaps of a few bytes
      for (int y = 0; y < kPageHeightLines; ++y) {
        if (y % 16 >= 10) continue;
        for (int x = 4; x < kPageWidthBytes - 4; ++x) {
          if (random() % 4 != 0) page->Line(y)[x] = uint8_t(random());
        }
      }
      break;
  }
  return page;
}

TEST_P(PageCodeRoundTrip, MatchesPlainCoderAndRestoresPage) {
  auto page = VariedPage(GetParam());
  const Code reference = ReferenceCode(*page);
  for (size_t chunkBytes : {kPageCodeMinChunkBytes, size_t(9), size_t(13), size_t(8192)}) {
    ASSERT_EQ(Encode(*page, chunkBytes), reference) << "chunk " << chunkBytes;
  }
  for (size_t pieceBytes : {size_t(1), size_t(2), size_t(3), size_t(1000), reference.size()}) {
    auto restored = FilledPage(0xA5);
    const PageDecoder decoder = Decode(reference, *restored, pieceBytes);
    EXPECT_TRUE(decoder.PageFull());
    ASSERT_TRUE(restored->bytes == page->bytes) << "piece " << pieceBytes;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageCodeRoundTrip, ::testing::Range(0, 9));

// A page of runs of random length, short and long, inked and blank, so that stretches and
// runs fall across every boundary the coder has.
std::unique_ptr<PageBuffer> RandomRunsPage(std::mt19937& random) {
  auto page = BlankPage();
  const int longestRun = 1 << (1 + random() % 12);
  for (int i = 0; i < kPageBytes;) {
    const int runBytes = 1 + int(random() % uint32_t(longestRun));
    const bool inked = random() % 2 == 0;
    for (int k = 0; k < runBytes && i < kPageBytes; ++k, ++i) {
      page->bytes[i] = inked ? uint8_t(1 + random() % 255) : 0;
    }
  }
  return page;
}

// Room for the code at random, each call its own size.
Code EncodeInRandomChunks(const PageBuffer& page, std::mt19937& random) {
  Code code;
  std::vector<uint8_t> chunk(400);
  PageEncoder encoder;
  while (!encoder.Done()) {
    const size_t room = kPageCodeMinChunkBytes + random() % (chunk.size() - kPageCodeMinChunkBytes);
    const size_t written = EncodePage(page, encoder, chunk.data(), room);
    if (written == 0 || written > room) {
      ADD_FAILURE() << "wrote " << written << " into " << room << " at byte " << encoder.position;
      break;
    }
    code.insert(code.end(), chunk.begin(), chunk.begin() + written);
  }
  return code;
}

PageDecoder DecodeInRandomPieces(const Code& code, PageBuffer& page, std::mt19937& random) {
  PageDecoder decoder;
  for (size_t at = 0; at < code.size();) {
    const size_t pieceBytes = std::min(code.size() - at, size_t(1 + random() % 300));
    DecodePage(code.data() + at, pieceBytes, decoder, page);
    at += pieceBytes;
  }
  return decoder;
}

TEST(PageCode_RoundTrip, RandomPagesInRandomChunksAndPieces) {
  std::mt19937 random(99);
  for (int trial = 0; trial < 40; ++trial) {
    auto page = RandomRunsPage(random);
    const Code reference = ReferenceCode(*page);
    ASSERT_EQ(EncodeInRandomChunks(*page, random), reference) << "trial " << trial;
    ASSERT_EQ(Encode(*page), reference) << "trial " << trial;
    auto restored = FilledPage(0xA5);
    EXPECT_TRUE(DecodeInRandomPieces(reference, *restored, random).PageFull());
    ASSERT_TRUE(restored->bytes == page->bytes) << "trial " << trial;
  }
}

// Decodes the whole code byte by byte; returns the position reached.
int ReferenceDecode(const Code& code, PageBuffer& page) {
  int position = 0;
  for (size_t i = 0; i < code.size() && position < kPageBytes;) {
    if (code[i] != 0) {
      page.bytes[position++] = code[i++];
      continue;
    }
    if (code.size() - i < 3) break;
    const int count = code[i + 1] | (code[i + 2] << 8);
    for (int k = 0; k < (count == 0 ? kStretch : count) && position < kPageBytes; ++k) {
      page.bytes[position++] = 0;
    }
    i += 3;
  }
  return position;
}

// Code of any kind, as a damaged file holds it: records back to back, counts of every size,
// the page ending or the code stopping anywhere. Page bytes the code does not reach must
// keep their value, whatever the pieces.
TEST(PageCode_Decode, ArbitraryCodeMatchesPlainDecoder) {
  std::mt19937 random(7);
  for (int trial = 0; trial < 300; ++trial) {
    Code code(size_t(random() % 3000));
    const uint32_t zeroOneIn = 2 + random() % 6;
    for (auto& byte : code) byte = random() % zeroOneIn == 0 ? 0 : uint8_t(random());
    if (trial % 3 == 0) {  // long counts too, so that the page fills
      for (size_t i = 0; i + 2 < code.size(); i += 1 + random() % 200) {
        code[i] = 0;
        code[i + 2] = uint8_t(random() % 16);
      }
    } else if (trial % 3 == 1) {  // short records, so that the code stores little
      for (size_t i = 0; i + 2 < code.size(); i += 1 + random() % 4) {
        if (code[i] != 0) continue;
        code[i + 1] = uint8_t(1 + random() % 2);
        code[i + 2] = 0;
        i += 2;
      }
    }
    auto expected = FilledPage(0xA5);
    const int expectedPosition = ReferenceDecode(code, *expected);
    auto page = FilledPage(0xA5);
    EXPECT_EQ(DecodeInRandomPieces(code, *page, random).position, expectedPosition);
    ASSERT_TRUE(page->bytes == expected->bytes) << "trial " << trial;
  }
}

// Code as the encoder writes it, with no two zeros side by side, so that the decoder finds a
// window's records all at once: inked stretches of 1 to 20 bytes and short records, the
// zeros of records a single inked byte apart in long chains, now and then a long run (some
// bringing the page to its end early), a count that is a multiple of 256 or 0, or records
// back to back, which make the window go step by step. Records fall on every place of a
// window and of a piece.
TEST(PageCode_Decode, RecordsFoundAtOnceMatchPlainDecoder) {
  std::mt19937 random(31);
  for (int trial = 0; trial < 200; ++trial) {
    Code code;
    const uint32_t longRunOneIn = 4 + random() % 200;
    const uint32_t oddRecordOneIn = trial % 2 == 0 ? 1000000 : 50;
    while (code.size() < 6000 + random() % 3000) {
      const int inkedBytes = random() % 3 == 0 ? 1 : 1 + int(random() % 20);
      for (int k = 0; k < inkedBytes; ++k) code.push_back(uint8_t(1 + random() % 255));
      unsigned count = 1 + random() % 40;
      if (random() % longRunOneIn == 0) count = 33 + random() % 3000;
      if (random() % oddRecordOneIn == 0) count = 256 * (random() % 3);
      code.insert(code.end(), {0, uint8_t(count), uint8_t(count >> 8)});
      if (random() % oddRecordOneIn == 0) code.insert(code.end(), {0, 5, 0});
    }
    auto expected = FilledPage(0xA5);
    const int expectedPosition = ReferenceDecode(code, *expected);
    auto page = FilledPage(0xA5);
    const PageDecoder decoder = trial % 4 == 0 ? Decode(code, *page)
                                               : DecodeInRandomPieces(code, *page, random);
    EXPECT_EQ(decoder.position, expectedPosition) << "trial " << trial;
    ASSERT_TRUE(page->bytes == expected->bytes) << "trial " << trial;
  }
}

// One record of each kind of count at every place of the first windows of a piece, its
// count bytes inside the window or past it, amid short records a single inked byte apart.
TEST(PageCode_Decode, RecordAtEveryPlaceOfAWindow) {
  Code chain;
  for (int k = 0; k < 80; ++k) chain.insert(chain.end(), {0x81, 0, 1, 0});
  for (unsigned count : {1u, 2u, 16u, 17u, 32u, 33u, 255u, 256u, 0u, 300u, 65535u}) {
    for (int offset = 0; offset < 140; ++offset) {
      const Code code = Concat({Code(size_t(offset), 0x3C), Code{0, uint8_t(count), uint8_t(count >> 8)},
                                chain, Code(300, 0x5A)});
      auto expected = FilledPage(0xA5);
      const int expectedPosition = ReferenceDecode(code, *expected);
      for (size_t pieceBytes : {code.size(), size_t(100)}) {
        auto page = FilledPage(0xA5);
        EXPECT_EQ(Decode(code, *page, pieceBytes).position, expectedPosition);
        ASSERT_TRUE(page->bytes == expected->bytes)
            << "count " << count << " at " << offset << " piece " << pieceBytes;
      }
    }
  }
}

TEST(PageCode_Decode, StopsAtPageEnd) {
  // Three records of 65,536 zeros and then ink: far more than a page.
  const Code code = Concat({Code{0x77}, Code{0, 0, 0, 0, 0, 0, 0, 0, 0}, Code(1000, 0x99)});
  auto page = FilledPage(0xA5);
  const PageDecoder decoder = Decode(code, *page);
  EXPECT_TRUE(decoder.PageFull());
  EXPECT_EQ(page->bytes[0], 0x77);
  EXPECT_TRUE(
      std::all_of(page->bytes.begin() + 1, page->bytes.end(), [](uint8_t b) { return b == 0; }));
}

TEST(PageCode_Decode, InkPastPageEndIsIgnored) {
  const Code code(kPageBytes + 5000, 0x3C);
  auto page = BlankPage();
  Decode(code, *page, 777);
  EXPECT_TRUE(page->bytes == FilledPage(0x3C)->bytes);
}

TEST(PageCode_Decode, ShortCodeLeavesTheRest) {
  auto page = FilledPage(0xA5);
  const PageDecoder decoder = Decode(Code{0x01, 0x02, 0, 0x03, 0x00, 0x04}, *page);
  EXPECT_EQ(decoder.position, 6);
  EXPECT_EQ(Code(page->bytes.begin(), page->bytes.begin() + 8),
            (Code{0x01, 0x02, 0, 0, 0, 0x04, 0xA5, 0xA5}));
  EXPECT_TRUE(
      std::all_of(page->bytes.begin() + 6, page->bytes.end(), [](uint8_t b) { return b == 0xA5; }));
}

TEST(PageCode_Decode, ShortRecordsNearTheEndLeaveTheRest) {
  // Code that stores far fewer bytes than it holds, ending part way into a page that holds
  // something else.
  Code code = {0x11};
  for (int k = 0; k < 20; ++k) code.insert(code.end(), {0, 1, 0, 0x22});
  for (size_t pieceBytes : {size_t(1), size_t(7), code.size()}) {
    auto page = FilledPage(0xA5);
    const PageDecoder decoder = Decode(code, *page, pieceBytes);
    ASSERT_EQ(decoder.position, 41);
    EXPECT_EQ(page->bytes[39], 0);
    EXPECT_EQ(page->bytes[40], 0x22);
    EXPECT_TRUE(std::all_of(page->bytes.begin() + 41, page->bytes.begin() + 100,
                            [](uint8_t b) { return b == 0xA5; }))
        << "piece " << pieceBytes;
  }
}

TEST(PageCode_Decode, RecordCutOffAtTheEndStoresNothing) {
  for (const Code& code : {Code{0x10, 0}, Code{0x10, 0, 0x05}}) {
    auto page = FilledPage(0xA5);
    const PageDecoder decoder = Decode(code, *page);
    EXPECT_EQ(decoder.position, 1);
    EXPECT_EQ(page->bytes[0], 0x10);
    EXPECT_EQ(page->bytes[1], 0xA5);
  }
}

TEST(PageCode_Decode, RecordSplitAcrossPiecesIsFinished) {
  auto page = FilledPage(0xA5);
  PageDecoder decoder;
  const uint8_t first[] = {0x10, 0};
  const uint8_t second[] = {0x03};
  const uint8_t third[] = {0x00, 0x20};
  DecodePage(first, sizeof first, decoder, *page);
  DecodePage(second, sizeof second, decoder, *page);
  DecodePage(third, sizeof third, decoder, *page);
  EXPECT_EQ(Code(page->bytes.begin(), page->bytes.begin() + 6), (Code{0x10, 0, 0, 0, 0x20, 0xA5}));
}

TEST(PageCode_Decode, NothingToDecodeChangesNothing) {
  auto page = FilledPage(0xA5);
  PageDecoder decoder;
  DecodePage(nullptr, 0, decoder, *page);
  EXPECT_EQ(decoder.position, 0);
  EXPECT_TRUE(page->bytes == FilledPage(0xA5)->bytes);
}

// The byte-by-byte coder, which machines without SSE2 use, gives the same code and the same
// page as the wide one for every page and code above, in chunks and pieces of every size.
TEST(PageCode_Plain, AgreesWithTheWideCoder) {
  std::mt19937 random(123);
  for (int trial = 0; trial < 30; ++trial) {
    auto page = trial < 9 ? VariedPage(trial) : RandomRunsPage(random);
    const Code reference = ReferenceCode(*page);
    for (size_t chunkBytes : {kPageCodeMinChunkBytes, size_t(1 + random() % 500), size_t(8192)}) {
      Code code;
      std::vector<uint8_t> chunk(chunkBytes);
      PageEncoder encoder;
      while (!encoder.Done()) {
        const size_t written = EncodePagePlain(*page, encoder, chunk.data(), chunk.size());
        ASSERT_GT(written, 0u);
        code.insert(code.end(), chunk.begin(), chunk.begin() + written);
      }
      ASSERT_EQ(code, reference) << "trial " << trial << " chunk " << chunkBytes;
    }
  }
  for (int trial = 0; trial < 200; ++trial) {
    Code code(size_t(random() % 4000));
    const uint32_t zeroOneIn = 2 + random() % 6;
    for (auto& byte : code) byte = random() % zeroOneIn == 0 ? 0 : uint8_t(random() % 40);
    const size_t pieceBytes = 1 + random() % 700;
    auto wide = FilledPage(0xA5);
    auto plain = FilledPage(0xA5);
    PageDecoder wideDecoder, plainDecoder;
    for (size_t at = 0; at < code.size(); at += pieceBytes) {
      const size_t bytes = std::min(pieceBytes, code.size() - at);
      DecodePage(code.data() + at, bytes, wideDecoder, *wide);
      DecodePagePlain(code.data() + at, bytes, plainDecoder, *plain);
    }
    EXPECT_EQ(wideDecoder.position, plainDecoder.position) << "trial " << trial;
    ASSERT_TRUE(wide->bytes == plain->bytes) << "trial " << trial;
  }
}

}  // namespace
}  // namespace vellomir
