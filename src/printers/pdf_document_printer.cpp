/*
 * Gathers jobs into one PDF in memory. EndJob adds a touched sheet to document_ and clears it, and
 * TakePdf ends the last job before writing the document out.
 */
#include "printers/pdf_document_printer.h"

namespace vellomir {

uint8_t PdfDocumentPrinter::Initialise() {
  EndJob();
  return kPrinterReady;
}

uint8_t PdfDocumentPrinter::Send(uint8_t byte) {
  printer_.Take(byte);
  return kPrinterReady;
}

bool PdfDocumentPrinter::Finish() {
  EndJob();
  return !failed_;
}

void PdfDocumentPrinter::BeginDocument(const DocumentInfo& info) {
  // Bytes of a job not yet ended are dropped, not added to either document.
  printer_.Reset();
  failed_ = false;
  document_ = MakeSheetPdf(paper_, info);
}

bool PdfDocumentPrinter::TakePdf(std::vector<uint8_t>& bytes) {
  EndJob();
  return !failed_ && document_->Write(bytes);
}

void PdfDocumentPrinter::EndJob() {
  if (!printer_.Touched()) return;
  if (!document_->Add(printer_)) {
    failed_ = true;
    SetError("cannot make the PDF");
  }
  printer_.Reset();
}

}  // namespace vellomir
