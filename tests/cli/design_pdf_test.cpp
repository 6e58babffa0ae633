// Whole designs printed: vellomir convert DESIGN.PG1 OUT.pdf and vellomir print --all-pages
// make one PDF of the design's sheets in page order, titled as the design, and vellomir print
// names each file it wrote on its standard output.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "cli/print_subcommand.h"
#include "page/page_file.h"
#include "printers/host_printer.h"
#include "stderr_to_file.h"
#include "support/pdf_sheets.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

using Bytes = std::vector<uint8_t>;
constexpr int kLinesPerSheet = 792;  // the 11-inch form at 72 lines per inch

// The leftmost dot of a byte is its high bit: x = 100 falls in byte 12 with mask 0x80 >> 4 = 0x08.
// The OR keeps the dots already set in that byte.
void SetDot(PageBuffer& page, int x, int y) {
  page.Line(y)[x / 8] |= uint8_t(0x80 >> (x % 8));
}

// Page k of three: a dot at column 100 k on line 0; page 2 also on its last line, so it
// takes two sheets of letter paper.
std::vector<std::unique_ptr<PageBuffer>> DesignOfThreePages(const testing::TempDrive& folder) {
  std::vector<std::unique_ptr<PageBuffer>> pages;
  AuthorField author;
  TitleField title;
  const std::string authorText = "Ada Byron";
  const std::string titleText = "Three pages";
  // std::string::copy writes neither a terminator nor padding, so the blanks must go in first;
  // after the copy everything behind the text is still blank.
  author.fill(' ');
  title.fill(' ');
  authorText.copy(author.data(), author.size());
  titleText.copy(title.data(), title.size());
  for (int k = 1; k <= 3; ++k) {
    auto page = std::make_unique<PageBuffer>();
    SetDot(*page, 100 * k, 0);
    if (k == 2) SetDot(*page, kPageWidthDots - 1, kPageHeightLines - 1);
    // The buffer starts at the largest size a page file can have, because the length is known only
    // once WritePageFile returns it; the resize then cuts the unused tail, so the file on disk
    // ends where the page does.
    Bytes file(kPageFileMostBytes);
    file.resize(WritePageFile(author, title, *page, file.data()));
    // The third page's extension in lower case: the design's pages are found in either.
    folder.WriteFile(k == 3 ? "D.pg3" : "D.PG" + std::to_string(k), file);
    pages.push_back(std::move(page));
  }
  return pages;
}

// Sheets 0, 1-2 and 3 are pages 1, 2 and 3.
void ExpectTheDesignsSheetsInOrder(const std::string& pdf,
                                   const std::vector<std::unique_ptr<PageBuffer>>& pages) {
  // The count is asserted before a sheet is indexed. A failed ASSERT leaves only this helper; the
  // test that called it carries on with its next line.
  const std::vector<Bitmap> sheets = testing::RasterisedPdf(pdf);
  ASSERT_EQ(sheets.size(), 4u);
  EXPECT_TRUE(testing::QpdfChecks(pdf));
  // A non-empty answer fails the check and appears in the failure message. Page 2 is given both
  // its sheets at once, as its first dot is on one and its last dot on the other.
  EXPECT_EQ(testing::PageDotsOnSheets(*pages[0], {sheets[0]}, kLinesPerSheet), "");
  EXPECT_EQ(testing::PageDotsOnSheets(*pages[1], {sheets[1], sheets[2]}, kLinesPerSheet), "");
  EXPECT_EQ(testing::PageDotsOnSheets(*pages[2], {sheets[3]}, kLinesPerSheet), "");
}

// Returns all that pdfinfo prints. When the tool gives nothing the string is empty, so a caller's
// search for a title fails instead of passing unnoticed. The quotes keep a path with spaces
// together as one shell word.
std::string PdfInfo(const std::string& pdf) {
  std::string info;
  if (FILE* pipe = popen(("pdfinfo '" + pdf + "'").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) info += buffer;
    pclose(pipe);
  }
  return info;
}

// Standard output into a file while a command runs.
int RunCapturingOutput(int (*command)(int, const char* const*),
                       const std::vector<std::string>& words, const std::string& outputPath,
                       std::string& output) {
  // The pointers borrow from the strings in words, which must stay unchanged until the command has
  // returned.
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  // Text still buffered from before belongs to the old standard output; without this flush it
  // would end up in the command's file.
  std::fflush(stdout);
  // This second descriptor keeps the old standard output reachable, since the dup2 below closes
  // descriptor 1 before reusing it.
  const int saved = dup(STDOUT_FILENO);
  std::FILE* file = std::fopen(outputPath.c_str(), "w");
  dup2(fileno(file), STDOUT_FILENO);
  const int status = command(int(argv.size()), argv.data());
  // The command's buffered text has to be written while descriptor 1 is still the file; after the
  // next line it would go to the old output and be missing from the result.
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  std::fclose(file);
  // Read only after the flush and fclose above, so the file is complete. Opening it with "w"
  // emptied it first, so a second run with the same path sees its own output alone.
  std::ifstream in(outputPath);
  output.assign(std::istreambuf_iterator<char>(in), {});
  return status;
}

TEST(DesignPdf, ConvertWritesEveryPageAsItsSheetsInOrderWithTheDesignsTitle) {
  testing::TempDrive folder;
  const auto pages = DesignOfThreePages(folder);
  const std::string pdf = (folder / "OUT.pdf").string();
  std::string output;
  ASSERT_EQ(RunCapturingOutput(RunConvert,
                               {"convert", (folder / "D.PG1").string(), pdf, "--paper", "letter",
                                "--model", "0", "--resources", VELLOMIR_RESOURCE_BUILD_DIR},
                               (folder / "out.txt").string(), output),
            0);
  ExpectTheDesignsSheetsInOrder(pdf, pages);
  const std::string info = PdfInfo(pdf);
  // The spaces are the padding pdfinfo puts after its labels, and the line end shows that the
  // field's trailing blanks did not reach the title.
  EXPECT_NE(info.find("Title:           Three pages\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Author:          Ada Byron\n"), std::string::npos) << info;
}

TEST(DesignPdf, ConvertToPdfTakesOnlyADesignsPage) {
  testing::TempDrive folder;
  // A well-formed raw PBM of 8 dots by 1 line, so the refusal is about the kind of file and not
  // about a damaged one.
  folder.WriteFile("P.pbm", Bytes{'P', '4', '\n', '8', ' ', '1', '\n', 0xFF});
  testing::StderrToFile errors((folder / "stderr.txt").string());
  const std::vector<std::string> words = {"convert", (folder / "P.pbm").string(),
                                          (folder / "P.pdf").string()};
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  EXPECT_EQ(RunConvert(int(argv.size()), argv.data()), 2);
  EXPECT_NE(errors.Take().find("only a design's page converts to .pdf"), std::string::npos);
  EXPECT_FALSE(folder.Exists("P.pdf"));
}

TEST(DesignPdf, PrintAllPagesMakesOnePdfAndNamesItOnTheStandardOutput) {
  testing::TempDrive folder;
  const auto pages = DesignOfThreePages(folder);
  std::string output;
  // Any page names its design.
  ASSERT_EQ(RunCapturingOutput(RunPrintSubcommand,
                               {"print", (folder / "D.PG2").string(), "--all-pages", "--printer",
                                "pdf:" + folder.Path().string(), "--paper", "letter", "--model",
                                "0", "--resources", VELLOMIR_RESOURCE_BUILD_DIR},
                               (folder / "out.txt").string(), output),
            0);
  const std::string pdf = (folder / "print-0001.pdf").string();
  // The whole output is compared, so a second name or any other message on standard output would
  // fail here.
  EXPECT_EQ(output, pdf + "\n");
  EXPECT_FALSE(folder.Exists("print-0002.pdf"));
  ExpectTheDesignsSheetsInOrder(pdf, pages);
  EXPECT_NE(PdfInfo(pdf).find("Title:           Three pages\n"), std::string::npos);

  // Without --all-pages the one page, to PNG: one file a page, each named.
  ASSERT_EQ(RunCapturingOutput(RunPrintSubcommand,
                               {"print", (folder / "D.PG1").string(), "--printer",
                                "image:" + folder.Path().string(), "--resources",
                                VELLOMIR_RESOURCE_BUILD_DIR},
                               (folder / "out.txt").string(), output),
            0);
  // The numbering starts at 0001 again although print-0001.pdf is already in the folder, because
  // the extension differs.
  EXPECT_EQ(output, (folder / "print-0001.png").string() + "\n");
}

TEST(PrinterReports, EachJobSaysOnceWhereItWent) {
  testing::TempDrive folder;
  std::string error;
  const auto printer =
      MakeHostPrinter({PrinterKind::Pdf, folder.Path().string(), Paper::Letter}, error);
  ASSERT_NE(printer, nullptr);
  EXPECT_EQ(printer->TakeReport(), "");
  for (const char* notice : {"Printed to print-0001.pdf", "Printed to print-0002.pdf"}) {
    printer->Initialise();
    // One job in printer codes: ESC L announces 1 + 256 * 0 = 1 graphics column, 0xFF fires all
    // eight pins, and 13, 10 end the line. Idle then closes the job, which is why the second round
    // gets print-0002.pdf and not another page in the first file.
    for (uint8_t byte : Bytes{27, 'L', 1, 0, 0xFF, 13, 10}) printer->Send(byte);
    printer->Idle();
    EXPECT_EQ(printer->TakeReport(), notice);
    EXPECT_EQ(printer->TakeReport(), "");  // told once
  }
  // Taking a report clears only the notice; the list of deliveries still has both jobs, with full
  // paths where the notices have just the file names.
  ASSERT_EQ(printer->Deliveries().size(), 2u);
  EXPECT_EQ(printer->Deliveries()[1].where, (folder / "print-0002.pdf").string());
}

}  // namespace
}  // namespace vellomir
