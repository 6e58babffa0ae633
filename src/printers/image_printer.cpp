#include "printers/image_printer.h"

#include <png.h>

#include <csetjmp>
#include <filesystem>
#include <vector>

#include "files/replace_file.h"
#include "printers/pdf_sheet.h"

namespace vellomir {
namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr int kNumberDigits = 4;

std::string PictureName(int number, const char* extension) {
  std::string digits = std::to_string(number);
  if (digits.size() < kNumberDigits) digits.insert(0, kNumberDigits - digits.size(), '0');
  return "print-" + digits + extension;
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

}  // namespace

// libpng reports its faults by a long jump, so nothing here may need a destructor: the caller
// owns the bytes.
bool EncodeSheetPng(const VirtualPrinter& sheet, std::vector<uint8_t>& bytes) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, AppendBytes, nullptr);
  const int height = sheet.HeightPixels();
  png_set_IHDR(png, info, VirtualPrinter::kSheetWidthPixels, uint32_t(height), 1,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  const auto pixelsPerMetre = png_uint_32(VirtualPrinter::kPixelsPerInch / kMetresPerInch + 0.5);
  png_set_pHYs(png, info, pixelsPerMetre, pixelsPerMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  png_set_invert_mono(png);  // the sheet's 1 is ink; PNG's 1 is white
  static const uint8_t kBlankRow[VirtualPrinter::kRowBytes] = {};
  for (int y = 0; y < height; ++y) {
    // Rows below the last one printed on were never made: blank paper.
    png_write_row(png, y < sheet.RowsMade() ? sheet.Row(y) : kBlankRow);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

SheetFormat PngSheets() {
  return SheetFormat{"image", ".png", EncodeSheetPng};
}

SheetFormat PdfSheets(Paper paper) {
  return SheetFormat{"pdf", ".pdf",
                     [paper](const VirtualPrinter& sheet, std::vector<uint8_t>& bytes) {
                       return EncodeSheetPdf(sheet, paper, bytes);
                     }};
}

uint8_t ImagePrinter::Initialise() {
  EndJob();
  return kPrinterReady;
}

uint8_t ImagePrinter::Send(uint8_t byte) {
  printer_.Take(byte);
  return kPrinterReady;
}

bool ImagePrinter::Finish() {
  EndJob();
  return !failed_;
}

void ImagePrinter::EndJob() {
  if (!printer_.Touched()) return;
  namespace fs = std::filesystem;
  std::vector<uint8_t> bytes;
  const bool encoded = format_.encode(printer_, bytes);
  printer_.Reset();
  const std::string form = std::string("printer ") + format_.form + ":" + folder_;
  if (!encoded) {
    failed_ = true;
    SetError(form + ": cannot make the " + (format_.extension + 1) + " file");
    return;
  }
  std::error_code ignored;
  for (;; ++nextNumber_) {
    const std::string path =
        (fs::path(folder_) / PictureName(nextNumber_, format_.extension)).string();
    if (fs::exists(path, ignored)) continue;
    // Made whole under its name, never over a file that appeared meanwhile.
    std::string why;
    const NewFile made = CreateNewFile(path, bytes, why);
    if (made == NewFile::NameTaken) continue;  // another run took the name first
    if (made == NewFile::Made) {
      lastPicture_ = path;
      ++nextNumber_;
      return;
    }
    failed_ = true;
    SetError(form + ": cannot write " + path);
    return;
  }
}

}  // namespace vellomir
