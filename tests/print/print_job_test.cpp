// The print job from the menu's PRINT button: the byte stream against the page, ESC between
// bands, keys swallowed, and the error prompt of a printer that refuses a byte.
#include "print/print_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "print_machine.h"

namespace vellomir {
namespace {

using testing::ExpectedStream;
using testing::JobEnding;
using testing::kOpenPrint;
using testing::kPressPrint;
using testing::RunKeys;
using testing::SetPageDot;
using testing::TestMachine;

// Both parts end in a space, so a test can append its own keys directly.
const std::string kPrintKeys = std::string(kOpenPrint) + kPressPrint;

struct Dot {
  int x, y;
};

TEST(PrintJob_Stream, SendsTheBandsDownToTheLastWithDots) {
  struct Case {
    const char* what;
    std::vector<Dot> dots;
    int lastBand;
  };
  // The last band is the lowest dot's line divided by 8: 1,087 gives 135, and 400 and 403 both
  // give 50, so 51 bands go out, the first 50 of them blank.
  const Case cases[] = {
      {"a blank page: one blank band", {}, 0},
      {"a dot on line 0 only", {{100, 0}}, 0},
      {"a dot on line 1,087: every band", {{3, 1087}}, 135},
      {"corner dots of band 0", {{0, 0}, {7, 7}, {959, 7}}, 0},
      {"blank bands above the dots are sent blank", {{480, 400}, {9, 403}}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine machine;
    PageBuffer page;
    for (const Dot& dot : c.dots) SetPageDot(page, dot.x, dot.y);
    // The app gets a copy before the keys run. The local page stays as the reference for the
    // stream and for the check that printing leaves the page alone.
    const auto run = RunKeys(machine, kPrintKeys, [&](App& app) { app.page = page; });
    EXPECT_EQ(run.end, testing::RunEnd::Stopped);
    // ExpectedStream works out each column from single dots and does not call BandColumns, so a
    // mistake there cannot hide on both sides of the comparison.
    EXPECT_EQ(machine.PrinterBytes(), ExpectedStream(page, machine.app().printer, c.lastBand));
    EXPECT_EQ(machine.printer().initialisations, 1);
    EXPECT_EQ(machine.app().page.bytes, page.bytes);
    EXPECT_EQ(machine.app().shell.menuRow, 7);
  }
}

TEST(PrintJob_Stream, BlankPageIsJobStartOneBandAndJobEndTwice) {
  TestMachine machine;
  RunKeys(machine, kPrintKeys);
  // Record 0 from the built table: the IBM dialect.
  std::vector<uint8_t> expected = {0x1B, 0x41, 0x08, 0x1B, 0x32, 0x1B, 0x4C, 0xC0, 0x03};
  // The header just before ends in 0xC0, 0x03, a column count with the low byte first: 0x03C0 is
  // 960, so exactly 960 data bytes must follow or the printer would take commands for dots.
  expected.insert(expected.end(), 960, 0);
  for (uint8_t byte : {13, 10, 0x1B, 0x41, 0x0C, 0x1B, 0x32, 0x1B, 0x41, 0x0C, 0x1B, 0x32}) {
    expected.push_back(byte);
  }
  EXPECT_EQ(machine.PrinterBytes(), expected);
}

TEST(PrintJob_Stream, CornerDotsAreBytes1_8And960OfTheBand) {
  TestMachine machine;
  RunKeys(machine, kPrintKeys, [](App& app) {
    SetPageDot(app.page, 0, 0);
    SetPageDot(app.page, 7, 7);
    SetPageDot(app.page, 959, 7);
  });
  // The 5 bytes of jobStart and the 4 of bandHeader put column 0 of band 0 at index 9 of the
  // stream.
  const size_t graphics = 5 + 4;  // jobStart and bandHeader of record 0
  const auto& bytes = machine.PrinterBytes();
  // This one is an ASSERT because the lines below index up to byte 968; a shorter stream must end
  // the test before they read past it.
  ASSERT_GT(bytes.size(), graphics + 960);
  EXPECT_EQ(bytes[graphics + 0], 128);
  EXPECT_EQ(bytes[graphics + 7], 1);
  EXPECT_EQ(bytes[graphics + 959], 1);
}

// A page with a dot at the bottom, so that every band would be sent.
void FullLengthPage(App& app) {
  SetPageDot(app.page, 1, 1);
  SetPageDot(app.page, 2, 1087);
}

TEST(PrintJob_Escape, TakesEffectAfterTheBandWithJobEndOnce) {
  struct Case {
    const char* what;
    std::string typedAhead;
    int bandsSent;
  };
  // In the second row "a" is taken after band 0, F1 after band 1 and ESC after band 2, so three
  // bands are sent. ExpectedStream wants the index of the last band, hence bandsSent - 1 below.
  const Case cases[] = {
      {"ESC typed during band 0", "!Esc", 1},
      // One key is taken between bands: two others are swallowed first.
      {"keys before ESC are swallowed, one a band", "!\"a\" !F1 !Esc", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine machine;
    PageBuffer page;
    RunKeys(machine, kPrintKeys + c.typedAhead, [&](App& app) {
      FullLengthPage(app);
      page = app.page;
    });
    EXPECT_EQ(machine.PrinterBytes(),
              ExpectedStream(page, machine.app().printer, c.bandsSent - 1, JobEnding::Escape));
    EXPECT_EQ(machine.app().page.bytes, page.bytes);
    EXPECT_EQ(machine.app().shell.menuRow, 7);
  }
}

TEST(PrintJob_Escape, KeysOtherThanEscapeDoNotStopTheJob) {
  TestMachine machine;
  PageBuffer page;
  RunKeys(machine, kPrintKeys + "!\"x\" !Enter !Space", [&](App& app) {
    FullLengthPage(app);
    page = app.page;
  });
  // All 136 bands and both copies of jobEnd must be there, so none of the three keys may count as
  // ESC.
  EXPECT_EQ(machine.PrinterBytes(), ExpectedStream(page, machine.app().printer, 135));
}

// A file that cannot be opened gives an empty string, so a snapshot that was never taken fails the
// text search.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(PrintJob_ErrorPrompt, ShowsOnOutOfPaperAndNotSelected) {
  struct Case {
    const char* what;
    uint8_t status;
  };
  // Bit 0x20 is paper out and 0x10 is selected. The first status has both, so the selected bit
  // alone must not pass as success; the other two lack it.
  const Case cases[] = {
      {"out of paper", 0x30},  // selected, but the paper is out
      {"not selected", 0x80},  // not busy, not selected
      {"not selected, time-out", 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine machine;
    // Byte 20 lies among the columns of band 0, so the prompt comes up in the middle of a band.
    machine.printer().faultAtByte = 20;
    machine.printer().faultsLeft = 1;
    machine.printer().faultStatus = c.status;
    const auto shot = machine.drive().Path() / "fault.txt";
    PageBuffer page;
    // The snapshot comes before "q" in the key list, so it shows the prompt while it still waits
    // for an answer.
    RunKeys(machine, kPrintKeys + "@snap \"" + shot.string() + "\" \"q\"",
            [&](App& app) { page = app.page; });
    const std::string screen = ReadText(shot);
    EXPECT_NE(screen.find("Fatal error, press [ESC] to abort. Any other key to continue."),
              std::string::npos);
    // Another key sends the same byte once more and the job goes on to its end.
    EXPECT_EQ(machine.PrinterBytes(), ExpectedStream(page, machine.app().printer, 0));
    EXPECT_GE(machine.Bells(), 1u);
  }
}

TEST(PrintJob_ErrorPrompt, EscapeAbandonsTheJobAtTheRefusedByte) {
  TestMachine machine;
  machine.printer().faultAtByte = 300;
  machine.printer().faultsLeft = 1;
  machine.printer().faultStatus = 0x00;
  PageBuffer page;
  RunKeys(machine, kPrintKeys + "Esc", [&](App& app) {
    FullLengthPage(app);
    page = app.page;
  });
  std::vector<uint8_t> expected = ExpectedStream(page, machine.app().printer, 135);
  // Bytes 0 to 299 were taken and byte 300 was refused. Nothing may follow, not even jobEnd,
  // unlike ESC pressed between bands.
  expected.resize(300);
  EXPECT_EQ(machine.PrinterBytes(), expected);
  EXPECT_EQ(machine.app().shell.menuRow, 7);
  EXPECT_EQ(machine.Text(19, 18, 9), "Use arrow");  // back at the menu
}

TEST(PrintJob_ErrorPrompt, EveryRefusalAsksAgain) {
  TestMachine machine;
  machine.printer().faultAtByte = 5;
  // The same byte is refused three times, and each refusal uses up one Space. No keys left over at
  // the end shows that the prompt came up three times, and the whole stream shows that the byte
  // was sent just once in the end.
  machine.printer().faultsLeft = 3;
  machine.printer().faultStatus = 0x20 | 0x10;
  PageBuffer page;
  RunKeys(machine, kPrintKeys + "Space Space Space", [&](App& app) { page = app.page; });
  EXPECT_EQ(machine.PrinterBytes(), ExpectedStream(page, machine.app().printer, 0));
  EXPECT_FALSE(machine.KeysLeft());
}

TEST(PrintJob_Blocks, APrinterThatTakesBlocksGetsTheSameBytesAndPrompts) {
  struct Case {
    const char* what;
    size_t faultAtByte;  // the byte refused once; past the stream's end for none
    std::string keys;
    size_t bytesSent;  // 0: the whole stream
  };
  // A band is 4 + 960 + 2 = 966 bytes and band 0 starts at 5, so band 1 starts at 971, which is 9
  // + 962, and byte 1,000 is inside its columns. The two jobEnds start at 5 + 136 * 966 = 131,381,
  // so the refusal at 131,387 falls in the second copy. size_t(-1) is past the end of the stream,
  // so that fault never comes up.
  const Case cases[] = {
      {"no refusal", size_t(-1), "", 0},
      {"a refusal inside band 1, then a key", 1000, "Space", 0},
      {"a refusal at a band's first byte, then a key", 9 + 962, "Space", 0},
      {"a refusal in jobEnd, then a key", 9 + 136 * 966 + 2, "Space", 0},
      {"ESC at a refusal inside band 1", 1000, "Esc", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine machine;
    machine.printer().takesBlocks = true;
    machine.printer().faultAtByte = c.faultAtByte;
    machine.printer().faultsLeft = 1;
    PageBuffer page;
    RunKeys(machine, kPrintKeys + c.keys, [&](App& app) {
      FullLengthPage(app);
      page = app.page;
    });
    std::vector<uint8_t> expected = ExpectedStream(page, machine.app().printer, 135);
    // ESC at the prompt cuts the stream at the refused byte, though the block it came in was
    // longer.
    if (c.bytesSent != 0) expected.resize(c.bytesSent);
    EXPECT_EQ(machine.PrinterBytes(), expected);
    EXPECT_EQ(machine.app().page.bytes, page.bytes);
    EXPECT_EQ(machine.app().shell.menuRow, 7);
    // The bell must ring in the rows with a refusal and stay silent in the one without.
    EXPECT_EQ(machine.Bells() > 0, c.faultAtByte != size_t(-1));
    // A block a band and one for jobEnd twice, one more for the rest after a refusal.
    EXPECT_LE(machine.printer().blocks, 136 + 1 + 1);
  }
}

TEST(PrintJob_Prompt, SaysPrintingDuringTheJob) {
  TestMachine machine;
  // The refusal of the second byte holds the job at its prompt, which gives the snapshot a moment
  // while the job is still running. Esc then ends it.
  machine.printer().faultAtByte = 1;
  machine.printer().faultsLeft = 1;
  const auto shot = machine.drive().Path() / "during.txt";
  // The fault prompt replaces row 20; row 19 is blanked by the job.
  RunKeys(machine, kPrintKeys + "@snap \"" + shot.string() + "\" Esc");
  const std::string screen = ReadText(shot);
  std::istringstream rows(screen);
  std::string row;
  // Twenty reads leave row 19 in the string. It must be at least 18 characters long, since substr
  // throws when it starts past the end.
  for (int r = 0; r <= 19; ++r) std::getline(rows, row);
  EXPECT_EQ(row.substr(18, 61), std::string(61, ' '));
}

}  // namespace
}  // namespace vellomir
