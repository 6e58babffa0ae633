#include "printers/pdf_sheet.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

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

// The slice's dots as PDF image mask rows, cellWidth x cellHeight sheet pixels a pixel, bit 7
// the leftmost, 1 ink.
std::string MaskRows(const VirtualPrinter& sheet, Slice slice, int cellWidth, int cellHeight,
                     int& width, int& height) {
  width = VirtualPrinter::kSheetWidthPixels / cellWidth;
  height = (slice.end - slice.top) / cellHeight;
  const size_t rowBytes = size_t(width + 7) / 8;
  std::string rows(rowBytes * size_t(height), '\0');
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = RowOf(sheet, slice.top + y * cellHeight);
    char* out = rows.data() + rowBytes * size_t(y);
    for (int x = 0; x < width; ++x) {
      if (Pixel(row, x * cellWidth)) out[x / 8] = char(uint8_t(out[x / 8]) | (0x80u >> (x % 8)));
    }
  }
  return rows;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

// One sheet: the paper's MediaBox and, when the slice has ink, its dots as an image mask drawn
// from the sheet's top left.
void AddPage(QPDF& pdf, const VirtualPrinter& sheet, Slice slice, double widthPoints,
             double heightPoints) {
  QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Page /MediaBox [0 0 " + Number(widthPoints) + " " + Number(heightPoints) +
      "] /Resources << >> >>"));
  std::string contents;
  if (SliceHasInk(sheet, slice)) {
    const int cellHeight =
        RowsRepeatInGroups(sheet, slice, kDotHeightPixels) ? kDotHeightPixels : 1;
    const int cellWidth =
        ColumnsRepeatInGroups(sheet, slice, cellHeight, kDotWidthPixels) ? kDotWidthPixels : 1;
    int width = 0;
    int height = 0;
    std::string rows = MaskRows(sheet, slice, cellWidth, cellHeight, width, height);
    // Decode [1 0]: a 1 is ink. No interpolation, so every viewer and printer shows hard dots.
    QPDFObjectHandle mask = QPDFObjectHandle::newStream(&pdf, std::move(rows));
    mask.replaceDict(QPDFObjectHandle::parse(
        "<< /Type /XObject /Subtype /Image /ImageMask true /BitsPerComponent 1 /Width " +
        std::to_string(width) + " /Height " + std::to_string(height) +
        " /Decode [1 0] /Interpolate false >>"));
    page.getKey("/Resources").replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    page.getKey("/Resources").getKey("/XObject").replaceKey("/Dots", mask);
    const double maskWidth = width * cellWidth * kPointsPerPixel;
    const double maskHeight = height * cellHeight * kPointsPerPixel;
    contents = "q 0 g " + Number(maskWidth) + " 0 0 " + Number(maskHeight) + " 0 " +
               Number(heightPoints - maskHeight) + " cm /Dots Do Q\n";
  }
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, contents));
  QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(page), false);
}

// Latin-1 bytes, as a page file's author and title are kept and a PNG's texts are, in UTF-8.
std::string Utf8OfLatin1(const std::string& text) {
  std::string utf8;
  for (const char c : text) {
    const auto byte = uint8_t(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      utf8 += char(0xC0 | (byte >> 6));
      utf8 += char(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

// The sheets as libqpdf's document.
class QpdfSheets : public SheetPdf {
 public:
  QpdfSheets(Paper paper, const DocumentInfo& info);
  bool Add(const VirtualPrinter& sheet) override;
  bool Write(std::vector<uint8_t>& bytes) override;

 private:
  struct Document {
    QPDF pdf;
  };
  Paper paper_;
  std::unique_ptr<Document> document_;
};

QpdfSheets::QpdfSheets(Paper paper, const DocumentInfo& info) : paper_(paper) {
  // qpdf reports its faults by exceptions; none leaves this class.
  try {
    document_ = std::make_unique<Document>();
    QPDF& pdf = document_->pdf;
    pdf.emptyPDF();
    QPDFObjectHandle properties = QPDFObjectHandle::parse("<< /Creator (vellomir) >>");
    if (!info.title.empty()) {
      properties.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(Utf8OfLatin1(info.title)));
    }
    if (!info.author.empty()) {
      properties.replaceKey("/Author",
                            QPDFObjectHandle::newUnicodeString(Utf8OfLatin1(info.author)));
    }
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(properties));
  } catch (const std::exception&) {
    document_.reset();
  }
}

bool QpdfSheets::Add(const VirtualPrinter& sheet) {
  if (!document_) return false;
  const double widthPoints = PaperWidthPoints(paper_);
  const double heightPoints = PaperHeightPoints(paper_);
  const int paperRows = int(heightPoints / kPointsPerPixel);
  try {
    const int height = sheet.HeightPixels();
    int form = 0;
    for (int top = 0; top < height;) {
      const int end =
          top + paperRows >= height ? height : NextPageTop(sheet, top, paperRows, form);
      AddPage(document_->pdf, sheet, Slice{top, end}, widthPoints, heightPoints);
      top = end;
    }
    return true;
  } catch (const std::exception&) {
    document_.reset();
    return false;
  }
}

bool QpdfSheets::Write(std::vector<uint8_t>& bytes) {
  if (!document_) return false;
  try {
    QPDFWriter writer(document_->pdf);
    writer.setOutputMemory();
    writer.setStaticID(true);  // the same sheets make the same file
    writer.setCompressStreams(true);
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    bytes.insert(bytes.end(), buffer->getBuffer(), buffer->getBuffer() + buffer->getSize());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::unique_ptr<SheetPdf> MakeSheetPdf(Paper paper, const DocumentInfo& info) {
  return std::make_unique<QpdfSheets>(paper, info);
}

}  // namespace vellomir
