// A printed page to the files the virtual printer writes: its sheet as the PNG and as the PDF,
// side by side with libpng alone encoding the same sheet's rows at the same settings. The
// page is text-like: rows of glyphs over its top fifth and a framed box, 22 % of its lines
// inked, printed by the table's record 0. Aim: under 5 ms a page for either file.
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "app/app.h"
#include "bench_hosts.h"
#include "print/print_job.h"
#include "printers/image_printer.h"
#include "printers/pdf_sheet.h"
#include "printers/virtual_printer.h"

namespace vellomir {
namespace {

constexpr int kGlyphs = 40;
constexpr int kGlyphLines = 16;
constexpr int kTextRows = 15;  // 240 lines, 22 % of the page

std::unique_ptr<PageBuffer> TextPage() {
  auto page = std::make_unique<PageBuffer>();
  std::mt19937 random(5);
  uint8_t glyphs[kGlyphs][kGlyphLines];
  for (auto& glyph : glyphs) {
    for (uint8_t& line : glyph) line = uint8_t(random() & random());
  }
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 4; column < kPageWidthBytes - 4; ++column) {
      const unsigned glyph = random() % 48;  // one in six a blank
      if (glyph >= kGlyphs) continue;
      for (int line = 0; line < kGlyphLines; ++line) {
        page->bytes[size_t((row * kGlyphLines + line) * kPageWidthBytes + column)] =
            glyphs[glyph][line];
      }
    }
  }
  for (int line = 300; line < 340; ++line) {
    for (int column = 20; column < 100; ++column) {
      const bool edge = line < 304 || line >= 336 || column == 20 || column == 99;
      page->bytes[size_t(line * kPageWidthBytes + column)] = edge ? 0xFF : 0;
    }
  }
  return page;
}

class CapturingPrinter : public PrinterSink {
 public:
  uint8_t Initialise() override { return 0x90; }
  uint8_t Send(uint8_t byte) override {
    bytes.push_back(byte);
    return 0x90;
  }
  std::vector<uint8_t> bytes;
};

// The page printed by record 0 (the IBM dialect) onto a sheet.
std::unique_ptr<VirtualPrinter> PrintedSheet() {
  NoKeys keys;
  Display display;
  NoClock clock;
  CapturingPrinter printer;
  Platform platform{PlatformConfig{}, Hosts{keys, display, clock, printer}};
  auto app = std::make_unique<App>(platform);
  app->page = *TextPage();
  const uint8_t record[] = {0x1B, 0x4C, 0xC0, 0x03, 0,    0, 0, 0,
                            0x1B, 0x41, 0x08, 0x1B, 0x32, 0, 0, 0,
                            0x1B, 0x41, 0x0C, 0x1B, 0x32, 0, 0, 0};
  std::memcpy(app->printer.bytes.data(), record, sizeof record);
  RunPrintJob(*app);
  auto sheet = std::make_unique<VirtualPrinter>();
  sheet->Take(printer.bytes.data(), printer.bytes.size());
  return sheet;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t count) {
  auto* file = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  file->insert(file->end(), data, data + count);
}
void NoFlush(png_structp) {}

// libpng alone on the sheet's rows: 1-bit grey, inverted, no filter, `level`.
bool LibpngSheet(const VirtualPrinter& sheet, int level, std::vector<uint8_t>& file) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  static const uint8_t kBlank[VirtualPrinter::kRowBytes] = {};
  png_set_write_fn(png, &file, AppendBytes, NoFlush);
  png_set_IHDR(png, info, VirtualPrinter::kSheetWidthPixels, png_uint_32(sheet.HeightPixels()),
               1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, level);
  png_write_info(png, info);
  png_set_invert_mono(png);
  for (int y = 0; y < sheet.HeightPixels(); ++y) {
    png_write_row(png, y < sheet.RowsMade() ? sheet.Row(y) : kBlank);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

template <typename Encode>
void RunEncoder(benchmark::State& state, Encode encode) {
  const auto sheet = PrintedSheet();
  std::vector<uint8_t> file;
  for (auto _ : state) {
    file.clear();
    if (!encode(*sheet, file)) state.SkipWithError("the encoder failed");
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["fileKB"] = double(file.size()) / 1024.0;
  state.counters["sheetLines"] = sheet->HeightPixels();
}

void BM_SheetPng(benchmark::State& state) {
  RunEncoder(state, EncodeSheetPng);
}
BENCHMARK(BM_SheetPng)->Unit(benchmark::kMillisecond);

void BM_SheetPdf(benchmark::State& state) {
  RunEncoder(state, [](const VirtualPrinter& sheet, std::vector<uint8_t>& file) {
    return EncodeSheetPdf(sheet, Paper::Letter, file);
  });
}
BENCHMARK(BM_SheetPdf)->Unit(benchmark::kMillisecond);

void BM_LibpngAlone_FastestLevel(benchmark::State& state) {
  RunEncoder(state, [](const VirtualPrinter& sheet, std::vector<uint8_t>& file) {
    return LibpngSheet(sheet, Z_BEST_SPEED, file);
  });
}
BENCHMARK(BM_LibpngAlone_FastestLevel)->Unit(benchmark::kMillisecond);

// The sheets' former setting, for the size the fastest level is held to (within 1.5 times).
void BM_LibpngAlone_DefaultLevel(benchmark::State& state) {
  RunEncoder(state, [](const VirtualPrinter& sheet, std::vector<uint8_t>& file) {
    return LibpngSheet(sheet, Z_DEFAULT_COMPRESSION, file);
  });
}
BENCHMARK(BM_LibpngAlone_DefaultLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vellomir
