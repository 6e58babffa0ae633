/*
 * Prints a job's bytes on a VirtualPrinter sheet and, when the job ends, encodes the sheet into a
 * numbered file. EndJob skips an untouched sheet, so ending a job twice makes no extra file. While
 * document_ is set, EndJob adds the sheet to it instead, and EndDocument writes them all as one
 * file.
 */
#include "printers/image_printer.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "files/png_files.h"
#include "files/replace_file.h"
#include "printers/pdf_sheet.h"

namespace vellomir {
namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr int kNumberDigits = 4;

std::string PictureName(int number, const char* extension) {
  std::string digits = std::to_string(number);
  // 7 becomes "0007", and 12345 stays whole. The test also keeps the unsigned subtraction from
  // wrapping round.
  if (digits.size() < kNumberDigits) digits.insert(0, kNumberDigits - digits.size(), '0');
  return "print-" + digits + extension;
}

}  // namespace

bool EncodeSheetPng(const VirtualPrinter& sheet, std::vector<uint8_t>& bytes) {
  PngLayout layout;
  layout.widthDots = VirtualPrinter::kSheetWidthPixels;
  layout.heightLines = sheet.HeightPixels();
  layout.dots = PngDots::InkBits;
  layout.runLengthMatching = false;
  layout.fastestLevel = true;
  // Adding 0.5 rounds to the nearest whole number: 360 / 0.0254 is 14173.2, stated as 14173.
  layout.pixelsPerMetre = uint32_t(VirtualPrinter::kPixelsPerInch / kMetresPerInch + 0.5);
  static const uint8_t kBlankRow[VirtualPrinter::kRowBytes] = {};
  // max keeps a negative height from becoming a huge size. The pointers refer to the sheet's own
  // rows, so the sheet must stay unchanged until EncodePng returns.
  std::vector<const uint8_t*> rows(size_t(std::max(layout.heightLines, 0)), kBlankRow);
  // Rows below the last one printed on were never made: blank paper.
  for (int y = 0; y < std::min(sheet.RowsMade(), layout.heightLines); ++y) {
    rows[size_t(y)] = sheet.Row(y);
  }
  return EncodePng(layout, rows, bytes);
}

SheetFormat PngSheets() {
  return SheetFormat{"image", ".png", EncodeSheetPng, std::nullopt};
}

SheetFormat PdfSheets(Paper paper) {
  return SheetFormat{"pdf", ".pdf",
                     [paper](const VirtualPrinter& sheet, std::vector<uint8_t>& bytes) {
                       return EncodeSheetPdf(sheet, paper, bytes);
                     },
                     paper};
}

// Ready even if the last job's file could not be written: that shows through Fault and Finish, not
// in the port's status.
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
  EndDocument();
  return !failed_;
}

void ImagePrinter::BeginDocument(const DocumentInfo& info) {
  // Pending bytes must go out first, to the earlier document or a file of their own, or they would
  // land in the new document.
  EndJob();
  EndDocument();
  if (format_.documentPaper) document_ = MakeSheetPdf(*format_.documentPaper, info);
}

void ImagePrinter::EndDocument() {
  if (!document_) return;
  EndJob();
  std::vector<uint8_t> bytes;
  const bool made = document_->Write(bytes);
  document_.reset();
  // A document to which no sheet was added leaves no file and uses no number.
  if (!documentHasSheets_) return;
  documentHasSheets_ = false;
  made ? WriteNext(bytes) : CannotMake();
}

void ImagePrinter::EndJob() {
  if (!printer_.Touched()) return;
  if (document_) {
    documentHasSheets_ = true;
    document_->Add(printer_);  // a failure shows when the document is written
    printer_.Reset();
    return;
  }
  std::vector<uint8_t> bytes;
  const bool encoded = format_.encode(printer_, bytes);
  // Cleared whether or not encoding worked, so a failed job does not show up on the next sheet.
  printer_.Reset();
  encoded ? WriteNext(bytes) : CannotMake();
}

void ImagePrinter::CannotMake() {
  failed_ = true;
  // Adding 1 skips the dot: ".pdf" is named as "pdf".
  Fault(std::string("printer ") + format_.form + ":" + folder_ + ": cannot make the " +
           (format_.extension + 1) + " file");
}

void ImagePrinter::WriteNext(const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // The number carries over between jobs. With print-0001 and print-0002 present, the first job
  // gets print-0003. A failed write leaves the number alone, so the next job tries that name
  // again.
  for (;; ++nextNumber_) {
    const std::string name = PictureName(nextNumber_, format_.extension);
    const std::string path = (fs::path(folder_) / name).string();
    if (fs::exists(path, ignored)) continue;
    // Made whole under its name, never over a file that appeared meanwhile.
    std::string why;
    const NewFile made = CreateNewFile(path, bytes, why);
    if (made == NewFile::NameTaken) continue;  // another run took the name first
    if (made == NewFile::Made) {
      lastPicture_ = path;
      ++nextNumber_;
      std::string notice = "Printed to ";
      notice += name;
      Delivered({path, notice});
      return;
    }
    failed_ = true;
    Fault(std::string("printer ") + format_.form + ":" + folder_ + ": cannot write " + name +
          (why.empty() ? std::string() : ": " + why));
    return;
  }
}

}  // namespace vellomir
