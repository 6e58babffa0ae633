// Printing to a real CUPS scheduler of the test's own (private_cupsd.h) with a PDF queue: a
// page printed from the window (a key script) and by vellomir print comes out of the queue as
// a PDF on letter paper, unturned and unscaled, every dot at its place on the sheet. A queue
// that rejects jobs, one that does not exist and a stopped scheduler are a printer that did
// not take the job: the error prompt, ESC, and the design is still there to save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/print_subcommand.h"
#include "cli/run_host.h"
#include "page/page_file.h"
#include "printers/cups_printer.h"
#include "private_cupsd.h"
#include "headless_run.h"
#include "stderr_to_file.h"
#include "support/pdf_sheets.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr char kQueue[] = "OFFICE";
constexpr char kErrorPrompt[] = "Fatal error, press [ESC] to abort. Any other key to continue.";
constexpr int kLinesPerSheet = 792;  // the 11-inch form at 72 lines per inch
constexpr double kLetterWidthPoints = 612;
constexpr double kLetterHeightPoints = 792;

// A frame, a diagonal and random bytes in places: every part of the sheet has something.
std::unique_ptr<PageBuffer> MarkedPage() {
  auto page = std::make_unique<PageBuffer>();
  std::mt19937 random(21);
  for (int y = 0; y < kPageHeightLines; ++y) {
    uint8_t* line = page->Line(y);
    line[0] |= 0x80;
    line[kPageWidthBytes - 1] |= 0x01;
    line[(y * kPageWidthBytes) / kPageHeightLines] |= uint8_t(0x80 >> (y % 8));
    for (int c = 0; c < kPageWidthBytes; ++c) {
      if (random() % 9 == 0) line[c] |= uint8_t(random());
    }
  }
  return page;
}

Bytes PageFile(const PageBuffer& page) {
  Bytes file(kPageFileMostBytes);
  AuthorField author{};
  TitleField title{};
  author.fill(' ');
  title.fill(' ');
  file.resize(WritePageFile(author, title, page, file.data()));
  return file;
}

// A scheduler and a PDF queue, on letter paper whatever the machine's is.
class CupsPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("PAPERSIZE", "letter", 1);
    cupsd_ = std::make_unique<testing::PrivateCupsd>(folder_ / "cups");
    if (!cupsd_->Unavailable().empty()) {
      GTEST_SKIP() << "no private CUPS scheduler, so no CUPS test: " << cupsd_->Unavailable();
    }
    ASSERT_TRUE(cupsd_->AddPdfQueue(kQueue));
    folder_.WriteFile("PAGE.PG1", PageFile(*page_));
  }

  // The window's way: load the design, print it; `atPrompt` is typed when the program next
  // waits (the error prompt, or the menu when the job went through); then name it COPY and
  // save it.
  int PrintFromTheWindow(const std::string& printer, const std::string& atPrompt) {
    const std::string keys = (folder_ / "print.keys").string();
    std::ofstream(keys) << "@menu \"Load Design\" Enter\n"
                           "@menu Print Right Enter\n"
                           "@snap " << (folder_ / "printing.txt").string() << " " << atPrompt
                        << "\n@menu \"Name Design\" \"COPY\" Enter Enter Enter\n"
                           "@menu \"Save Page\"\n";
    return testing::RunHeadless(keys, folder_.Path(), printer);
  }

  int PrintWithVellomirPrint(const std::string& printer, std::string& said) {
    const std::string page = (folder_ / "PAGE.PG1").string();
    const std::vector<const char*> words = {"print", page.c_str(), "--printer", printer.c_str(),
                                            "--resources", VELLOMIR_RESOURCE_BUILD_DIR};
    testing::StderrToFile errors((folder_ / "stderr.txt").string());
    const int status = RunPrintSubcommand(int(words.size()), words.data());
    said = errors.Take();
    return status;
  }

  std::string Screen() const {
    const Bytes screen = folder_.ReadFile("printing.txt");
    return std::string(screen.begin(), screen.end());
  }

  void ExpectThePageOnLetter(const std::string& pdf) {
    SCOPED_TRACE(pdf);
    const std::vector<testing::PdfPageSize> sizes = testing::PdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), 2u);
    for (const testing::PdfPageSize& size : sizes) {
      EXPECT_NEAR(size.widthPoints, kLetterWidthPoints, 0.5);  // portrait: not turned
      EXPECT_NEAR(size.heightPoints, kLetterHeightPoints, 0.5);
    }
    EXPECT_EQ(testing::PageDotsOnSheets(*page_, testing::RasterisedPdf(pdf), kLinesPerSheet), "");
  }

  testing::TempDrive folder_;
  std::unique_ptr<PageBuffer> page_ = MarkedPage();
  std::unique_ptr<testing::PrivateCupsd> cupsd_;
};

TEST_F(CupsPrinting, APageFromTheWindowAndFromVellomirPrintComesOutDotForDot) {
  EXPECT_EQ(PrintFromTheWindow(std::string("cups:") + kQueue, "Esc"), 0);
  EXPECT_EQ(Screen().find(kErrorPrompt), std::string::npos);
  std::string said;
  EXPECT_EQ(PrintWithVellomirPrint(std::string("cups:") + kQueue, said), 0) << said;
  ASSERT_TRUE(cupsd_->AwaitIdle());
  const auto pdfs = cupsd_->Pdfs();
  ASSERT_EQ(pdfs.size(), 2u);
  for (const auto& pdf : pdfs) ExpectThePageOnLetter(pdf.string());
}

TEST_F(CupsPrinting, TheDefaultDestinationIsTheSchedulersDefault) {
  ASSERT_EQ(std::system((std::string("lpadmin -d ") + kQueue + " >/dev/null 2>&1").c_str()), 0);
  std::string said;
  EXPECT_EQ(PrintWithVellomirPrint("cups:", said), 0) << said;
  ASSERT_TRUE(cupsd_->AwaitIdle());
  ASSERT_EQ(cupsd_->Pdfs().size(), 1u);
  ExpectThePageOnLetter(cupsd_->Pdfs()[0].string());
}

enum class Refusal : uint8_t { Rejecting, Missing, Stopped };
struct RefusalCase {
  const char* label;
  Refusal refusal;
  const char* queue;
  const char* reason;  // in vellomir print's message
};
const RefusalCase kRefusals[] = {
    {"a queue that rejects jobs", Refusal::Rejecting, kQueue, "not accepting jobs"},
    {"a queue that does not exist", Refusal::Missing, "NOWHERE", "cups:NOWHERE: no such queue"},
    {"a stopped scheduler", Refusal::Stopped, kQueue, "cups:OFFICE: "},
};

TEST_F(CupsPrinting, AJobTheSchedulerDoesNotTakeIsTheErrorPromptAndNothingIsLost) {
  for (const RefusalCase& c : kRefusals) {
    SCOPED_TRACE(c.label);
    if (c.refusal == Refusal::Rejecting) {
      ASSERT_TRUE(cupsd_->RejectJobs(kQueue));
    }
    if (c.refusal == Refusal::Stopped) cupsd_->Stop();
    const std::string printer = std::string("cups:") + c.queue;
    EXPECT_EQ(PrintFromTheWindow(printer, "Esc"), 0);
    EXPECT_NE(Screen().find(kErrorPrompt), std::string::npos);
    EXPECT_EQ(folder_.ReadFile("COPY.pg1"), folder_.ReadFile("PAGE.PG1"));
    std::string said;
    EXPECT_EQ(PrintWithVellomirPrint(printer, said), 1);
    EXPECT_NE(said.find("the printer did not take the job"), std::string::npos) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
  }
  EXPECT_TRUE(cupsd_->Pdfs().empty());
}

// The byte refused at the prompt is asked for again on the next key: once the queue takes
// jobs again, the job goes through whole.
TEST_F(CupsPrinting, AnotherKeyAtThePromptTriesTheSchedulerAgain) {
  ASSERT_TRUE(cupsd_->RejectJobs(kQueue));
  CupsPrinter printer(kQueue, Paper::Letter);
  const Bytes job = {27, 'A', 8, 27, 'L', 2, 0, 0x80, 0x01, 13, 10};
  EXPECT_EQ(printer.Initialise(), kPrinterReady);
  EXPECT_EQ(printer.Send(job[0]) & 0x10, 0);  // not selected
  EXPECT_NE(printer.Error().find("not accepting jobs"), std::string::npos) << printer.Error();
  ASSERT_EQ(std::system((std::string("cupsaccept ") + kQueue + " >/dev/null 2>&1").c_str()), 0);
  for (uint8_t byte : job) EXPECT_EQ(printer.Send(byte), kPrinterReady);
  EXPECT_TRUE(printer.Finish());
  EXPECT_GT(printer.LastJob(), 0);
  ASSERT_TRUE(cupsd_->AwaitIdle());
  ASSERT_EQ(cupsd_->Pdfs().size(), 1u);
  const std::vector<Bitmap> sheets = testing::RasterisedPdf(cupsd_->Pdfs()[0].string());
  ASSERT_EQ(sheets.size(), 1u);
  using testing::SheetDotAcross, testing::SheetDotDown;
  EXPECT_TRUE(sheets[0].Ink(SheetDotAcross(30), SheetDotDown(0)));   // column 1's top pin
  EXPECT_TRUE(sheets[0].Ink(SheetDotAcross(31), SheetDotDown(7)));   // column 2's bottom pin
  EXPECT_FALSE(sheets[0].Ink(SheetDotAcross(30), SheetDotDown(7)));
}

}  // namespace
}  // namespace vellomir
