// Printer port 0 into one PDF in memory: each job's sheet becomes the next pages of the
// document (pdf_sheet.h's), for a whole design written as one file by vellomir convert.
// BeginDocument starts the document afresh with its properties.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "printers/host_printer.h"
#include "printers/paper.h"
#include "printers/pdf_sheet.h"
#include "printers/virtual_printer.h"

namespace vellomir {

class PdfDocumentPrinter : public HostPrinter {
 public:
  explicit PdfDocumentPrinter(Paper paper)
      : paper_(paper), document_(MakeSheetPdf(paper, DocumentInfo{})) {}

  uint8_t Initialise() override;
  uint8_t Send(uint8_t byte) override;
  void Idle() override { EndJob(); }
  bool Finish() override;
  void BeginDocument(const DocumentInfo& info) override;

  // Ends the job in progress and appends the document to `bytes`; false if it could not be
  // made.
  bool TakePdf(std::vector<uint8_t>& bytes);

 private:
  void EndJob();

  Paper paper_;
  std::unique_ptr<SheetPdf> document_;
  VirtualPrinter printer_;
  bool failed_ = false;
};

}  // namespace vellomir
