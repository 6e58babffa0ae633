// Reading printed PDF sheets back as a print shop would see them: the page sizes (pdfinfo),
// each page as a picture (pdftoppm, 720 x 432 dots per inch, six times the printer's 120 x 72:
// a picture dot lies on the centre of each printer dot, and a print queue's 300 or 600 dots
// per inch are not averaged into grey),
// and a page's dots found at the place on the sheets where the printer puts them.
#pragma once

#include <string>
#include <vector>

#include "dots/picture.h"
#include "page/page_buffer.h"

namespace vellomir::testing {

constexpr int kSheetDotsAcross = 6;  // picture dots per printer column at 720 per inch
constexpr int kSheetDotsDown = 6;    // per pin row at 432 per inch

// The picture dot at the centre of printer dot (column, row), the column counted from the
// sheet's left edge.
constexpr int SheetDotAcross(int column) { return column * kSheetDotsAcross + kSheetDotsAcross / 2; }
constexpr int SheetDotDown(int row) { return row * kSheetDotsDown + kSheetDotsDown / 2; }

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
