// A printed sheet as a PDF, written by libqpdf: each PDF page one sheet of the chosen paper,
// the printer's dots on it as a 1-bit image mask (black ink, no interpolation, flate packed)
// at their physical size and place, the head's first column a quarter inch from the left edge.
// Plain pages without a transparency group, so that a print queue's filters pass the dots on
// rather than painting the page as a grey picture of their own resolution.
//
// A print longer than the paper continues on the next page at the last form top that fits on
// the sheet (with the 11-inch form on letter or A4, every 11 inches), or where the sheet ends
// if no form top does; no row is left out or repeated. The image is made at the coarsest grid
// that still holds every dot exactly: for the printer table's 120 columns and 72 pin rows per
// inch, one image pixel is one dot (3 x 5 sheet pixels), else one sheet pixel (1/360 inch).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printers/paper.h"
#include "printers/virtual_printer.h"

namespace vellomir {

// The document's properties: Title and Author, left out when empty. The texts are Latin-1
// bytes, as page files and PNGs keep them.
struct DocumentInfo {
  std::string title;
  std::string author;
};

// A PDF made of sheets one after the other: a whole design printed page by page.
class SheetPdf {
 public:
  virtual ~SheetPdf() = default;
  // The sheet's pages after those added before; false if they could not be made (the
  // document is then lost, and Write fails).
  virtual bool Add(const VirtualPrinter& sheet) = 0;
  // Appends the PDF to `bytes`; false if it could not be made.
  virtual bool Write(std::vector<uint8_t>& bytes) = 0;
};

// libqpdf's document, from the print system (print_system.h: loaded where the binary runs).
std::unique_ptr<SheetPdf> MakeSheetPdf(Paper paper, const DocumentInfo& info);

// One sheet as a PDF without properties, appended to `bytes`; false if it could not be made.
inline bool EncodeSheetPdf(const VirtualPrinter& sheet, Paper paper, std::vector<uint8_t>& bytes) {
  const std::unique_ptr<SheetPdf> pdf = MakeSheetPdf(paper, {});
  return pdf->Add(sheet) && pdf->Write(bytes);
}

}  // namespace vellomir
