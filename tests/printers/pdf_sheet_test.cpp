// The virtual printer's sheets as PDFs: the paper is every page's MediaBox, the dots land
// where the printer puts them (a quarter inch in, 1/120 x 1/72 inch each), a page longer than
// a sheet goes on at the next form with no dot lost, and the file is small and sound.
#include "printers/pdf_sheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app.h"
#include "print/printer_table.h"
#include "printers/host_printer.h"
#include "support/menu_keys.h"
#include "printers/image_printer.h"
#include "support/pdf_sheets.h"
#include "support/temp_drive.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kLinesPerSheet = 792;  // the 11-inch form at 72 lines per inch
constexpr size_t kLargestFullPageBytes = 100 * 1024;

void SetDot(PageBuffer& page, int x, int y) {
  page.Line(y)[x / 8] |= uint8_t(0x80 >> (x % 8));
}

// The corners' dots: (0,0), (959,0) and both ends of line 1087.
std::unique_ptr<PageBuffer> CornerPage() {
  auto page = std::make_unique<PageBuffer>();
  SetDot(*page, 0, 0);
  SetDot(*page, kPageWidthDots - 1, 0);
  SetDot(*page, 0, kPageHeightLines - 1);
  SetDot(*page, kPageWidthDots - 1, kPageHeightLines - 1);
  return page;
}

// Ink in every band: a frame and random bytes, a fifth of the page.
std::unique_ptr<PageBuffer> BusyPage() {
  auto page = std::make_unique<PageBuffer>();
  std::mt19937 random(5);
  for (int y = 0; y < kPageHeightLines; ++y) {
    uint8_t* line = page->Line(y);
    line[0] |= 0x80;
    line[kPageWidthBytes - 1] |= 0x01;
    for (int c = 0; c < kPageWidthBytes; ++c) {
      if (random() % 5 == 0) line[c] |= uint8_t(random());
    }
  }
  return page;
}

// The program's print job for model 0 on the page, printed by the virtual printer.
std::unique_ptr<VirtualPrinter> PrintedSheet(const PageBuffer& page) {
  testing::TestMachine machine;
  machine.Type(testing::MenuKeys("Print") + " Right Enter");
  machine.RunMenu([&](App& app) {
    app.page = page;
    EXPECT_EQ(ReadPrinterRecord(app.platform, 0, app.printer), TableRead::Read);
  });
  const Bytes stream = machine.PrinterBytes();
  auto sheet = std::make_unique<VirtualPrinter>();
  sheet->Take(stream.data(), stream.size());
  return sheet;
}

std::string WritePdf(const testing::TempDrive& folder, const VirtualPrinter& sheet, Paper paper,
                     const std::string& name) {
  Bytes bytes;
  EXPECT_TRUE(EncodeSheetPdf(sheet, paper, bytes));
  folder.WriteFile(name, bytes);
  return (folder / name).string();
}

struct PaperCase {
  Paper paper;
  double widthPoints;
  double heightPoints;
};
const PaperCase kPaperCases[] = {
    {Paper::Letter, 612, 792},
    {Paper::A4, 595.28, 841.89},
    {Paper::Fanfold, 612, 792},
};

TEST(PdfSheet, ThePaperIsEverySheetsMediaBoxAndTheCornersLandWhereThePrinterPutsThem) {
  const auto page = CornerPage();
  const auto sheet = PrintedSheet(*page);
  testing::TempDrive folder;
  for (const PaperCase& c : kPaperCases) {
    SCOPED_TRACE(PaperName(c.paper));
    const std::string pdf = WritePdf(folder, *sheet, c.paper, std::string(PaperName(c.paper)) + ".pdf");
    EXPECT_TRUE(testing::QpdfChecks(pdf));
    const std::vector<testing::PdfPageSize> sizes = testing::PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 2u);  // 15.1 inches: the 11-inch form and the rest
    for (const testing::PdfPageSize& size : sizes) {
      EXPECT_NEAR(size.widthPoints, c.widthPoints, 0.01);
      EXPECT_NEAR(size.heightPoints, c.heightPoints, 0.01);
    }
    const std::vector<Bitmap> sheets = testing::RasterisedPdf(pdf);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(testing::PageDotsOnSheets(*page, sheets, kLinesPerSheet), "");
    // Dot 0 of line 0 is a quarter inch in at the top; line 1087 is line 295 of sheet 2.
    using testing::SheetDotAcross, testing::SheetDotDown;
    EXPECT_TRUE(sheets[0].Ink(SheetDotAcross(30), SheetDotDown(0)));
    EXPECT_TRUE(sheets[0].Ink(30 * testing::kSheetDotsAcross, 0));  // the dot's corner
    EXPECT_FALSE(sheets[0].Ink(30 * testing::kSheetDotsAcross - 1, 0));
    EXPECT_TRUE(sheets[0].Ink(SheetDotAcross(30 + 959), SheetDotDown(0)));
    EXPECT_TRUE(sheets[1].Ink(SheetDotAcross(30), SheetDotDown(295)));
    EXPECT_FALSE(sheets[1].Ink(SheetDotAcross(30), SheetDotDown(296)));
  }
}

TEST(PdfSheet, AFullPageOnLetterLosesNoDotAtTheJoinAndStaysSmall) {
  const auto page = BusyPage();
  const auto sheet = PrintedSheet(*page);
  testing::TempDrive folder;
  const std::string pdf = WritePdf(folder, *sheet, Paper::Letter, "busy.pdf");
  EXPECT_TRUE(testing::QpdfChecks(pdf));
  const Bytes bytes = folder.ReadFile("busy.pdf");
  EXPECT_LT(bytes.size(), kLargestFullPageBytes);
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("/ImageMask true"), std::string::npos);
  EXPECT_NE(text.find("/Interpolate false"), std::string::npos);
  const std::vector<Bitmap> sheets = testing::RasterisedPdf(pdf);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(testing::PageDotsOnSheets(*page, sheets, kLinesPerSheet), "");
}

// Columns at 240 per inch and line feeds of 1/216 inch fit no 120 x 72 grid: the sheet is
// kept pixel for pixel at 360 per inch (read at the centres of a 720-per-inch picture).
TEST(PdfSheet, DotsOffTheTablesGridAreKeptPixelForPixel) {
  VirtualPrinter sheet;
  const Bytes stream = {27, '3', 1, 10, 27, 'Z', 5, 0, 0x80, 0x41, 0, 0xFF, 0x01,
                        27, '3', 7, 10, 27, 'L', 2, 0, 0x18, 0x81};
  sheet.Take(stream.data(), stream.size());
  testing::TempDrive folder;
  const std::string pdf = WritePdf(folder, sheet, Paper::Letter, "fine.pdf");
  const std::vector<Bitmap> sheets = testing::RasterisedPdf(pdf, 720, 720);
  ASSERT_EQ(sheets.size(), 1u);
  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 200; ++x) {
      if (sheets[0].Ink(2 * x + 1, 2 * y + 1) != sheet.Ink(x, y) && ++wrong < 5) {
        ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
  }
}

TEST(PdfSheet, ABlankJobIsOneBlankSheet) {
  VirtualPrinter sheet;
  sheet.Take(13);
  testing::TempDrive folder;
  const std::string pdf = WritePdf(folder, sheet, Paper::A4, "blank.pdf");
  EXPECT_TRUE(testing::QpdfChecks(pdf));
  const std::vector<Bitmap> sheets = testing::RasterisedPdf(pdf);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(testing::PageDotsOnSheets(PageBuffer{}, sheets, kLinesPerSheet), "");
}

TEST(PdfSheet, ThePdfPrinterWritesAFilePerJobOnTheDestinationsPaper) {
  testing::TempDrive folder;
  std::string error;
  PrinterDestination missing{PrinterKind::Pdf, (folder / "none").string(), Paper::A4};
  EXPECT_EQ(MakeHostPrinter(missing, error), nullptr);
  EXPECT_NE(error.find("pdf:"), std::string::npos);
  EXPECT_NE(error.find("no such folder"), std::string::npos);

  const auto printer =
      MakeHostPrinter({PrinterKind::Pdf, folder.Path().string(), Paper::A4}, error);
  ASSERT_NE(printer, nullptr);
  for (int job = 0; job < 2; ++job) {
    printer->Initialise();
    for (uint8_t byte : Bytes{27, 'L', 1, 0, 0xFF, 13, 10}) printer->Send(byte);
    printer->Idle();
  }
  EXPECT_TRUE(printer->Finish());
  for (const char* name : {"print-0001.pdf", "print-0002.pdf"}) {
    SCOPED_TRACE(name);
    const std::vector<testing::PdfPageSize> sizes = testing::PdfPageSizes((folder / name).string());
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_NEAR(sizes[0].heightPoints, 841.89, 0.01);
  }
}

TEST(Paper, ReadsTheThreeNamesInAnyCase) {
  struct Case {
    const char* name;
    bool valid;
    Paper paper;
  };
  const Case cases[] = {
      {"letter", true, Paper::Letter}, {"A4", true, Paper::A4},
      {"Fanfold", true, Paper::Fanfold}, {"a5", false, Paper::Letter},
      {"", false, Paper::Letter},      {"letterx", false, Paper::Letter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Paper paper = Paper::Letter;
    EXPECT_EQ(ParsePaper(c.name, paper), c.valid);
    EXPECT_EQ(paper, c.paper);
  }
}

// Each test runs in a process of its own, so the environment is the test's to change.
TEST(Paper, TheSystemPaperIsLibpapersElseTheLocalesElseLetter) {
  struct Case {
    const char* papersize;  // null: unset
    const char* locale;
    Paper paper;
  };
  const Case cases[] = {
      {"a4", "C", Paper::A4},
      {"letter", "C", Paper::Letter},
      {"legal", "C", Paper::Letter},  // neither letter nor A4
      {nullptr, "C", Paper::Letter},  // nothing configured: the C locale says nothing
      {nullptr, "POSIX", Paper::Letter},
  };
  ::setenv("PAPERCONF", "/nonexistent/papersize", 1);
  ::unsetenv("LC_PAPER");
  ::unsetenv("LANG");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.papersize ? c.papersize : "(unset)");
    if (c.papersize) {
      ::setenv("PAPERSIZE", c.papersize, 1);
    } else {
      ::unsetenv("PAPERSIZE");
    }
    ::setenv("LC_ALL", c.locale, 1);
    EXPECT_EQ(SystemPaper(), c.paper);
  }
}

}  // namespace
}  // namespace vellomir
