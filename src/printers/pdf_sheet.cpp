#include "printers/pdf_sheet.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace vellomir {
namespace {

constexpr double kPointsPerPixel = 72.0 / VirtualPrinter::kPixelsPerInch;  // 0.2
// A dot of 120 columns and 72 pin rows per inch, in sheet pixels.
constexpr int kDotWidthPixels = 3;
constexpr int kDotHeightPixels = 5;
constexpr uint8_t kBlankRow[VirtualPrinter::kRowBytes] = {};

const uint8_t* RowOf(const VirtualPrinter& sheet, int y) {
  return y < sheet.RowsMade() ? sheet.Row(y) : kBlankRow;  // below: blank paper
}

bool Pixel(const uint8_t* row, int x) {
  return (row[x / 8] >> (7 - x % 8)) & 1;
}

// One sheet page: rows [top, end) of the sheet.
struct Slice {
  int top = 0;
  int end = 0;
};

// Where the next page begins when the print goes on past this sheet: at the last form top on
// it, else at the sheet's end.
int NextPageTop(const VirtualPrinter& sheet, int top, int paperRows, int& form) {
  const int sheetEnd = top + paperRows;
  while (sheet.FormTopPixel(form + 1) <= sheetEnd) ++form;
  const int formTop = sheet.FormTopPixel(form);
  return formTop > top ? formTop : sheetEnd;
}

bool RowsRepeatInGroups(const VirtualPrinter& sheet, Slice slice, int group) {
  if ((slice.end - slice.top) % group != 0) return false;
  for (int y = slice.top; y < slice.end; ++y) {
    const int first = y - (y - slice.top) % group;
    if (std::memcmp(RowOf(sheet, y), RowOf(sheet, first), VirtualPrinter::kRowBytes) != 0) {
      return false;
    }
  }
  return true;
}

bool ColumnsRepeatInGroups(const VirtualPrinter& sheet, Slice slice, int rowStep, int group) {
  for (int y = slice.top; y < slice.end; y += rowStep) {
    const uint8_t* row = RowOf(sheet, y);
    for (int x = 0; x < VirtualPrinter::kSheetWidthPixels; x += group) {
      for (int i = 1; i < group; ++i) {
        if (Pixel(row, x + i) != Pixel(row, x)) return false;
      }
    }
  }
  return true;
}

bool SliceHasInk(const VirtualPrinter& sheet, Slice slice) {
  for (int y = slice.top; y < std::min(slice.end, sheet.RowsMade()); ++y) {
    if (std::memcmp(sheet.Row(y), kBlankRow, VirtualPrinter::kRowBytes) != 0) return true;
  }
  return false;
}

// cairo's A1 pixels fill 32-bit words in the machine's own bit order.
uint8_t A1Bit(int x) {
  return std::endian::native == std::endian::little ? uint8_t(1u << (x % 8))
                                                    : uint8_t(0x80u >> (x % 8));
}

// The slice's dots as an image mask of cellWidth x cellHeight sheet pixels a pixel; null when
// cairo has no memory for it.
cairo_surface_t* MaskOf(const VirtualPrinter& sheet, Slice slice, int cellWidth,
                        int cellHeight) {
  const int width = VirtualPrinter::kSheetWidthPixels / cellWidth;
  const int height = (slice.end - slice.top) / cellHeight;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A1, width, height);
  if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(mask);
    return nullptr;
  }
  cairo_surface_flush(mask);
  uint8_t* data = cairo_image_surface_get_data(mask);
  const int stride = cairo_image_surface_get_stride(mask);
  std::memset(data, 0, size_t(stride) * size_t(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = RowOf(sheet, slice.top + y * cellHeight);
    uint8_t* out = data + size_t(stride) * size_t(y);
    for (int x = 0; x < width; ++x) {
      if (Pixel(row, x * cellWidth)) out[x / 8] |= A1Bit(x);
    }
  }
  cairo_surface_mark_dirty(mask);
  return mask;
}

bool DrawSlice(cairo_t* cairo, const VirtualPrinter& sheet, Slice slice) {
  if (!SliceHasInk(sheet, slice)) return true;  // blank paper
  const int cellHeight = RowsRepeatInGroups(sheet, slice, kDotHeightPixels) ? kDotHeightPixels : 1;
  const int cellWidth =
      ColumnsRepeatInGroups(sheet, slice, cellHeight, kDotWidthPixels) ? kDotWidthPixels : 1;
  cairo_surface_t* mask = MaskOf(sheet, slice, cellWidth, cellHeight);
  if (!mask) return false;
  cairo_save(cairo);
  cairo_scale(cairo, cellWidth * kPointsPerPixel, cellHeight * kPointsPerPixel);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(mask);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);  // hard dots: /Interpolate false
  cairo_set_source_rgb(cairo, 0, 0, 0);
  cairo_mask(cairo, pattern);
  cairo_pattern_destroy(pattern);
  cairo_restore(cairo);
  cairo_surface_destroy(mask);
  return cairo_status(cairo) == CAIRO_STATUS_SUCCESS;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool EncodeSheetPdf(const VirtualPrinter& sheet, Paper paper, std::vector<uint8_t>& bytes) {
  const double widthPoints = PaperWidthPoints(paper);
  const double heightPoints = PaperHeightPoints(paper);
  const int paperRows = int(heightPoints / kPointsPerPixel);
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, widthPoints, heightPoints);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "vellomir");
  cairo_t* cairo = cairo_create(surface);
  bool drawn = true;
  const int height = sheet.HeightPixels();
  int form = 0;
  for (int top = 0; top < height && drawn;) {
    const int end = top + paperRows >= height ? height : NextPageTop(sheet, top, paperRows, form);
    drawn = DrawSlice(cairo, sheet, Slice{top, end});
    cairo_show_page(cairo);
    top = end;
  }
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  drawn = drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return drawn;
}

}  // namespace vellomir
