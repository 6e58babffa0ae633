// The run-length code of a page beside a plain copy of the same 130,560 bytes and beside the
// plain byte-by-byte coder: encoding through the save's chunk size, decoding in the load's
// pieces.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "design/design_state.h"
#include "page/page_code.h"
#include "page/page_code_plain.h"

namespace vellomir {
namespace {

// A page passes to and from a file through a buffer of this many bytes.
constexpr size_t kChunkBytes = 8192;

// A page of a newsletter: a framed headline, two columns of body text with paragraph breaks,
// a filled picture and an outline drawing. Most scan lines are blank or carry short inked
// stretches; about a fifth of the bytes hold ink.
std::unique_ptr<PageBuffer> RealisticPage() {
  auto page = std::make_unique<PageBuffer>();
  std::mt19937 random(2024);
  auto chance = [&](int percent) { return int(random() % 100) < percent; };
  // The headline: a frame of two dots with letters four bytes wide inside it.
  for (int x = 6; x < kPageWidthBytes - 6; ++x) page->Line(24)[x] = page->Line(25)[x] = 0xFF;
  for (int x = 6; x < kPageWidthBytes - 6; ++x) page->Line(86)[x] = page->Line(87)[x] = 0xFF;
  for (int y = 26; y < 86; ++y) {
    page->Line(y)[6] = 0xC0;
    page->Line(y)[kPageWidthBytes - 7] = 0x03;
  }
  for (int y = 36; y < 76; ++y) {
    for (int letter = 0; letter < 14; ++letter) {
      uint8_t* cell = page->Line(y) + 12 + letter * 7;
      // Strokes: an upright on the left, and now and then a bar or a bowl across.
      cell[0] = 0x7E;
      if (y % 20 < 6 || chance(20)) cell[1] = cell[2] = 0xFF;
      if (chance(50)) cell[3] = 0x3C;
    }
  }
  // Body text in two columns of 52 bytes: lines of 16 scan lines, 10 of them inked, in
  // characters a byte wide, words of 2 to 9 characters, the last line of a paragraph short.
  constexpr int kColumnLefts[] = {6, 62};
  constexpr int kColumnBytes = 52;
  for (int column = 0; column < 2; ++column) {
    for (int top = 110; top + 16 < kPageHeightLines - 30; top += 16) {
      const bool pictureHere = column == 1 && top >= 300 && top < 620;
      const bool paragraphBreak = random() % 9 == 0;
      if (pictureHere || paragraphBreak) continue;
      const int lineBytes = random() % 7 == 0 ? int(random() % kColumnBytes) : kColumnBytes;
      uint8_t* words[kColumnBytes];  // the character bytes of the line's first glyph row
      int characters = 0;
      for (int x = 0; x < lineBytes;) {
        const int wordBytes = 2 + int(random() % 8);
        for (int k = 0; k < wordBytes && x < lineBytes; ++k, ++x) {
          words[characters++] = page->Line(top) + kColumnLefts[column] + x;
        }
        ++x;  // the space
      }
      for (int row = 0; row < 10; ++row) {
        // Ascender rows are sparse, x-height rows full, descender rows sparse again.
        const int inkedPercent = row < 3 ? 35 : row < 8 ? 85 : 20;
        for (int c = 0; c < characters; ++c) {
          if (chance(inkedPercent)) words[c][row * kPageWidthBytes] = uint8_t(random() | 0x18);
        }
      }
    }
  }
  // A filled disc and, below it, a drawn outline of a house.
  for (int y = 310; y < 450; ++y) {
    const double dy = (y - 380) / 70.0;
    const int halfBytes = int(24 * std::sqrt(std::max(0.0, 1 - dy * dy)));
    for (int x = 88 - halfBytes; x < 88 + halfBytes; ++x) page->Line(y)[x] = 0xFF;
    if (halfBytes > 0) {
      page->Line(y)[87 - halfBytes] = 0x0F;
      page->Line(y)[88 + halfBytes] = 0xF0;
    }
  }
  for (int y = 470; y < 600; ++y) {
    uint8_t* line = page->Line(y);
    if (y < 520) {  // the roof: two slanting lines
      const int inset = (520 - y) / 2;
      line[66 + inset] = 0x81;
      line[110 - inset] = 0x81;
    } else if (y == 520 || y == 521 || y >= 597) {
      for (int x = 66; x <= 110; ++x) line[x] = 0xFF;
    } else {  // walls, a door and two windows
      line[66] = line[110] = 0xC0;
      if (y >= 550) line[84] = line[92] = 0xC0;
      if (y >= 535 && y < 565) {
        for (int x : {72, 76, 100, 104}) line[x] = 0x18;
        if (y == 535 || y == 550 || y == 564) {
          for (int x = 72; x <= 76; ++x) line[x] = line[x + 28] = 0xFF;
        }
      }
    }
  }
  return page;
}

// The page before this one's text was set in columns: text lines across the whole width
// with short gaps, three dense pictures and a frame. Nearly every zero run is short.
std::unique_ptr<PageBuffer> DensePage() {
  auto page = std::make_unique<PageBuffer>();
  std::mt19937 random(2024);
  for (int x = 2; x < kPageWidthBytes - 2; ++x) {
    page->Line(8)[x] = page->Line(9)[x] = 0xFF;
    page->Line(kPageHeightLines - 10)[x] = page->Line(kPageHeightLines - 9)[x] = 0xFF;
  }
  for (int y = 10; y < kPageHeightLines - 10; ++y) {
    page->Line(y)[2] = 0xC0;
    page->Line(y)[kPageWidthBytes - 3] = 0x03;
  }
  const int pictureTops[] = {40, 420, 800};
  for (int top : pictureTops) {
    for (int y = top; y < top + 160; ++y) {
      for (int x = 10; x < 40; ++x) {
        if (random() % 8 != 0) page->Line(y)[x] = uint8_t(random() | 1);
      }
    }
  }
  for (int y = 40; y < kPageHeightLines - 40; ++y) {
    if (y % 24 >= 14) continue;  // between lines of text
    for (int x = 46; x < kPageWidthBytes - 8; ++x) {
      // Characters two bytes wide with a blank byte between words now and then.
      if (x % 11 == 0 || random() % 5 == 0) continue;
      page->Line(y)[x] = uint8_t(random() | 0x10);
    }
  }
  return page;
}

std::unique_ptr<PageBuffer> BlankPage() {
  return std::make_unique<PageBuffer>();
}

// Every zero byte alone between two inked ones: the longest code there is.
std::unique_ptr<PageBuffer> WorstCasePage() {
  auto page = std::make_unique<PageBuffer>();
  for (int i = 1; i < kPageBytes; i += 2) page->bytes[i] = 0x81;
  return page;
}

using PageMaker = std::unique_ptr<PageBuffer> (*)();

std::vector<uint8_t> CodeOf(const PageBuffer& page) {
  std::vector<uint8_t> code;
  std::vector<uint8_t> chunk(kChunkBytes);
  PageEncoder encoder;
  while (!encoder.Done()) {
    const size_t written = EncodePage(page, encoder, chunk.data(), chunk.size());
    code.insert(code.end(), chunk.begin(), chunk.begin() + written);
  }
  return code;
}

void BM_CopyPage(benchmark::State& state) {
  auto from = RealisticPage();
  auto to = BlankPage();
  for (auto _ : state) {
    std::memcpy(to->bytes.data(), from->bytes.data(), kPageBytes);
    benchmark::DoNotOptimize(to->bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageBytes);
}

using Encoder = size_t (*)(const PageBuffer&, PageEncoder&, uint8_t*, size_t);
using Decoder = void (*)(const uint8_t*, size_t, PageDecoder&, PageBuffer&);

void BM_Encode(benchmark::State& state, PageMaker makePage, Encoder encode) {
  auto page = makePage();
  std::vector<uint8_t> chunk(kChunkBytes);
  for (auto _ : state) {
    PageEncoder encoder;
    while (!encoder.Done()) {
      benchmark::DoNotOptimize(encode(*page, encoder, chunk.data(), chunk.size()));
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageBytes);
  state.counters["codeBytes"] = double(CodeOf(*page).size());
  state.counters["inkedBytes"] =
      double(kPageBytes - std::count(page->bytes.begin(), page->bytes.end(), uint8_t(0)));
}

void BM_Decode(benchmark::State& state, PageMaker makePage, Decoder decode) {
  const std::vector<uint8_t> code = CodeOf(*makePage());
  auto page = BlankPage();
  for (auto _ : state) {
    PageDecoder decoder;
    for (size_t at = 0; at < code.size(); at += kChunkBytes) {
      decode(code.data() + at, std::min(size_t(kChunkBytes), code.size() - at), decoder,
             *page);
    }
    benchmark::DoNotOptimize(page->bytes.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kPageBytes);
}

BENCHMARK(BM_CopyPage);
BENCHMARK_CAPTURE(BM_Encode, Realistic, RealisticPage, EncodePage);
BENCHMARK_CAPTURE(BM_Encode, RealisticPlain, RealisticPage, EncodePagePlain);
BENCHMARK_CAPTURE(BM_Decode, Realistic, RealisticPage, DecodePage);
BENCHMARK_CAPTURE(BM_Decode, RealisticPlain, RealisticPage, DecodePagePlain);
BENCHMARK_CAPTURE(BM_Encode, Dense, DensePage, EncodePage);
BENCHMARK_CAPTURE(BM_Encode, DensePlain, DensePage, EncodePagePlain);
BENCHMARK_CAPTURE(BM_Decode, Dense, DensePage, DecodePage);
BENCHMARK_CAPTURE(BM_Decode, DensePlain, DensePage, DecodePagePlain);
BENCHMARK_CAPTURE(BM_Encode, Blank, BlankPage, EncodePage);
BENCHMARK_CAPTURE(BM_Encode, BlankPlain, BlankPage, EncodePagePlain);
BENCHMARK_CAPTURE(BM_Decode, Blank, BlankPage, DecodePage);
BENCHMARK_CAPTURE(BM_Decode, BlankPlain, BlankPage, DecodePagePlain);
BENCHMARK_CAPTURE(BM_Encode, WorstCase, WorstCasePage, EncodePage);
BENCHMARK_CAPTURE(BM_Encode, WorstCasePlain, WorstCasePage, EncodePagePlain);
BENCHMARK_CAPTURE(BM_Decode, WorstCase, WorstCasePage, DecodePage);
BENCHMARK_CAPTURE(BM_Decode, WorstCasePlain, WorstCasePage, DecodePagePlain);

}  // namespace
}  // namespace vellomir
