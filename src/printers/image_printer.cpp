#include "printers/image_printer.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "files/png_files.h"
#include "files/replace_file.h"

namespace vellomir {
namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr int kNumberDigits = 4;

std::string PictureName(int number) {
  std::string digits = std::to_string(number);
  if (digits.size() < kNumberDigits) digits.insert(0, kNumberDigits - digits.size(), '0');
  return "print-" + digits + ".png";
}

bool EncodeSheetPng(const VirtualPrinter& sheet, std::vector<uint8_t>& bytes) {
  PngLayout layout;
  layout.widthDots = VirtualPrinter::kSheetWidthPixels;
  layout.heightLines = sheet.HeightPixels();
  layout.dots = PngDots::InkBits;
  layout.runLengthMatching = false;
  layout.pixelsPerMetre = uint32_t(VirtualPrinter::kPixelsPerInch / kMetresPerInch + 0.5);
  static const uint8_t kBlankRow[VirtualPrinter::kRowBytes] = {};
  std::vector<const uint8_t*> rows(size_t(std::max(layout.heightLines, 0)), kBlankRow);
  // Rows below the last one printed on were never made: blank paper.
  for (int y = 0; y < std::min(sheet.RowsMade(), layout.heightLines); ++y) {
    rows[size_t(y)] = sheet.Row(y);
  }
  return EncodePng(layout, rows, bytes);
}

}  // namespace

SheetWrite WriteSheetPng(const VirtualPrinter& sheet, const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!EncodeSheetPng(sheet, bytes)) return SheetWrite::Failed;
  // Made whole under its name, never over a file that appeared meanwhile.
  std::string error;
  switch (CreateNewFile(path, bytes, error)) {
    case NewFile::Made:
      return SheetWrite::Written;
    case NewFile::NameTaken:
      return SheetWrite::NameTaken;
    case NewFile::Failed:
      break;
  }
  return SheetWrite::Failed;
}

uint8_t ImagePrinter::Initialise() {
  EndJob();
  return kPrinterReady;
}

uint8_t ImagePrinter::Send(uint8_t byte) {
  printer_.Take(byte);
  return kPrinterReady;
}

PrinterTaken ImagePrinter::SendBlock(const uint8_t* bytes, size_t count) {
  printer_.Take(bytes, count);
  return {count, kPrinterReady};
}

bool ImagePrinter::Finish() {
  EndJob();
  return !failed_;
}

void ImagePrinter::EndJob() {
  if (!printer_.Touched()) return;
  namespace fs = std::filesystem;
  std::error_code ignored;
  for (;; ++nextNumber_) {
    const std::string path = (fs::path(folder_) / PictureName(nextNumber_)).string();
    if (fs::exists(path, ignored)) continue;
    const SheetWrite written = WriteSheetPng(printer_, path);
    if (written == SheetWrite::NameTaken) continue;  // another run took the name first
    if (written == SheetWrite::Written) {
      lastPicture_ = path;
      ++nextNumber_;
      break;
    }
    failed_ = true;
    SetError("printer image:" + folder_ + ": cannot write " + path);
    break;
  }
  printer_.Reset();
}

}  // namespace vellomir
