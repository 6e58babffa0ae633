// The virtual printer as printer port 0: each job printed on a sheet of its own and written as
// a file named print-0001.png, print-0002.png, ... in the folder (or .pdf), never over a file
// that is there. The PNG is 1-bit, black ink on white, 360 pixels per inch stated in the file;
// the PDF is pdf_sheet.h's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printers/host_printer.h"
#include "printers/paper.h"
#include "printers/pdf_sheet.h"
#include "printers/virtual_printer.h"

namespace vellomir {

// How a job's sheet is written: the --printer form that names it (for messages), the file
// names' extension, and the encoder, false when it could not make the file's bytes.
// A format that makes documents (PDF) also names their paper: the sheets of a document go into
// one file.
struct SheetFormat {
  const char* form = "image";
  const char* extension = ".png";
  std::function<bool(const VirtualPrinter&, std::vector<uint8_t>&)> encode;
  std::optional<Paper> documentPaper;
};

SheetFormat PngSheets();
SheetFormat PdfSheets(Paper paper);

class ImagePrinter : public HostPrinter {
 public:
  explicit ImagePrinter(std::string folder, SheetFormat format = PngSheets())
      : folder_(std::move(folder)), format_(std::move(format)) {}

  uint8_t Initialise() override;
  uint8_t Send(uint8_t byte) override;
  PrinterTaken SendBlock(const uint8_t* bytes, size_t count) override;
  void Idle() override { EndJob(); }
  bool Finish() override;
  void BeginDocument(const DocumentInfo& info) override;
  void EndDocument() override;

  // The file the last job went to; empty before the first.
  const std::string& LastPicture() const { return lastPicture_; }

 private:
  void EndJob();
  // The file's bytes under the next free name in the folder; a failure sets the error.
  void WriteNext(const std::vector<uint8_t>& bytes);
  void CannotMake();

  std::string folder_;
  SheetFormat format_;
  VirtualPrinter printer_;
  std::unique_ptr<SheetPdf> document_;  // between BeginDocument and EndDocument, for PDF
  bool documentHasSheets_ = false;
  int nextNumber_ = 1;
  bool failed_ = false;
  std::string lastPicture_;
};

// The sheet as a 1-bit PNG; false if libpng could not make it.
bool EncodeSheetPng(const VirtualPrinter& sheet, std::vector<uint8_t>& bytes);

}  // namespace vellomir
