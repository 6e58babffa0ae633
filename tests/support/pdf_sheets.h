// Reading printed PDF sheets back as a print shop would see them: the page sizes (pdfinfo),
// each page as a picture (pdftoppm, 240 x 144 dots per inch, twice the printer's 120 x 72),
// and a page's dots found at the place on the sheets where the printer puts them.
#pragma once

#include <string>
#include <vector>

#include "dots/picture.h"
#include "page/page_buffer.h"

namespace vellomir::testing {

constexpr int kSheetDotsAcross = 2;  // picture dots per printer column at 240 per inch
constexpr int kSheetDotsDown = 2;    // per pin row at 144 per inch

struct PdfPageSize {
  double widthPoints = 0;
  double heightPoints = 0;
};

// The MediaBox of every page; empty when pdfinfo cannot read the file.
std::vector<PdfPageSize> PdfPageSizes(const std::string& pdf);

// Every page as a picture at the given dots per inch, ink set; empty when pdftoppm cannot
// read the file.
std::vector<Bitmap> RasterisedPdf(const std::string& pdf, int dotsPerInchAcross = 120 * kSheetDotsAcross,
                                  int dotsPerInchDown = 72 * kSheetDotsDown);

// Whether `qpdf --check` finds the file sound.
bool QpdfChecks(const std::string& pdf);

// Compares every dot of the page with the sheets, at the centre of the place the printer
// puts it: a quarter inch from the left edge, line after line from the top of the first sheet,
// continuing at the top of the next after `linesPerSheet` lines. Describes the first few
// wrong dots; empty when all are right.
std::string PageDotsOnSheets(const PageBuffer& page, const std::vector<Bitmap>& sheets,
                             int linesPerSheet);

}  // namespace vellomir::testing
