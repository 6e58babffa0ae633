// Page files on a drive: the exact bytes a save writes, what a load restores, and files that
// are short, damaged or hostile (refused, changing nothing). A failed save leaves the earlier
// file as it was.
#include "design/load_save.h"
#include "page/page_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "design/design_name.h"
#include "page/page_code.h"
#include "design_machine.h"
#include "shell/text_field.h"

namespace vellomir {
namespace {

using testing::Bytes;
using testing::DesignFixture;
using testing::DesignMachine;
using testing::PageFileOf;
using testing::PageHeader;
using testing::PromptText;

// Runs SavePage and LoadPage against a DesignMachine's drive, and gives raw bytes to ReadPageFile
// without a machine. The hand-built fixtures serve both ways: a save has to produce exactly their
// bytes, and a load has to turn them back into the same ink. Where old contents matter, the buffer
// is first filled with this value, which is neither blank nor any fixture's ink, so a byte left
// over or wrongly written shows up. Name has to come before a save or load, because the file name
// is made from the design name and the current page.
constexpr uint8_t kOldByte = 0xA5;

void Name(App& app, const char* name) {
  GiveDesignName(app.design, FieldOf<kDesignNameChars>(name));
}

// Sets the two texts that stand ahead of the page code in a page file; tests call it again with
// other text to see whether a load replaces them.
void SetHeader(App& app, const char* author, const char* title) {
  app.design.author = FieldOf<kAuthorChars>(author);
  app.design.title = FieldOf<kTitleChars>(title);
}

bool PageAll(const PageBuffer& page, uint8_t value) {
  return std::all_of(page.bytes.begin(), page.bytes.end(), [=](uint8_t b) { return b == value; });
}

struct ExactFile {
  const char* fixture;
  // Has to equal the title in the fixture's header, or the byte comparison fails; the author is
  // "Ada Byron" for each entry.
  const char* title;
  std::vector<std::pair<int, uint8_t>> ink;  // page byte and value; all others zero
};

// The last entry puts ink at bytes 65,534 and 65,538, so the three zero bytes between them, 65,535
// to 65,537, lie across the border of two stretches.
const ExactFile kExactFiles[] = {
    {"blank_page.pg1", "A blank page", {}},
    {"first_byte_ink.pg1", "Ink in the first byte", {{0, 0xFF}}},
    {"ink_across_stretches.pg1",
     "Ink on both sides of byte 65,536",
     {{kPageCodeStretchBytes - 2, 0x11}, {kPageCodeStretchBytes + 2, 0x22}}},
};

TEST(PageFile_Save, WritesTheHandBuiltBytes) {
  for (const ExactFile& exact : kExactFiles) {
    SCOPED_TRACE(exact.fixture);
    DesignMachine machine;
    App& app = machine.app();
    Name(app, "PAGE");
    SetHeader(app, "Ada Byron", exact.title);
    for (auto [at, value] : exact.ink) app.page.bytes[at] = value;
    ASSERT_EQ(SavePage(app), PageSave::Saved);
    EXPECT_EQ(machine.FileBytes("PAGE.PG1"), DesignFixture(exact.fixture));
  }
}

// The header takes 25 author and 60 title characters, 85 bytes; each of the two stretches is then
// one run of zeros coded in 3 bytes, and 85 + 2 * 3 = 91.
TEST(PageFile_Save, BlankPageIs91Bytes) {
  DesignMachine machine;
  Name(machine.app(), "BLANK");
  ASSERT_EQ(SavePage(machine.app()), PageSave::Saved);
  EXPECT_EQ(machine.FileBytes("BLANK.PG1").size(), 91u);
}

TEST(PageFile_Load, RestoresTheHandBuiltPages) {
  for (const ExactFile& exact : kExactFiles) {
    SCOPED_TRACE(exact.fixture);
    DesignMachine machine;
    App& app = machine.app();
    machine.WriteFile("PAGE.PG1", DesignFixture(exact.fixture));
    Name(app, "PAGE");
    // A load has to write the zeros too: starting from a blank buffer, a decoder that skipped over
    // runs of zeros would pass unnoticed.
    app.page.bytes.fill(kOldByte);
    LoadPage(app);
    auto expected = std::make_unique<PageBuffer>();
    for (auto [at, value] : exact.ink) expected->bytes[at] = value;
    EXPECT_TRUE(app.page.bytes == expected->bytes);
    EXPECT_EQ(app.design.author, FieldOf<kAuthorChars>("Ada Byron"));
    EXPECT_EQ(app.design.title, FieldOf<kTitleChars>(exact.title));
    EXPECT_TRUE(app.design.fromDisk);
  }
}

TEST(PageFile_RoundTrip, RestoresAnyPageWhateverTheBufferHeld) {
  // The fixed seed gives the same pages on each run, so a failure can be repeated.
  std::mt19937 random(99);
  for (int density : {1, 3, 40, 1000}) {
    SCOPED_TRACE(density);
    DesignMachine machine;
    App& app = machine.app();
    Name(app, "ROUND");
    SetHeader(app, "Someone", "A page of random ink");
    // A byte is inked with a chance of 1 in density: 1 draws a value for each byte, leaving few
    // zeros, while 1000 leaves long runs of them.
    for (auto& byte : app.page.bytes) {
      if (random() % uint32_t(density) == 0) byte = uint8_t(random());
    }
    const auto saved = std::make_unique<PageBuffer>(app.page);
    ASSERT_EQ(SavePage(app), PageSave::Saved);
    app.page.bytes.fill(kOldByte);
    // Wiped so that the author found after the load can only have come from the file.
    SetHeader(app, "", "");
    LoadPage(app);
    EXPECT_TRUE(app.page.bytes == saved->bytes);
    EXPECT_EQ(app.design.author, FieldOf<kAuthorChars>("Someone"));
  }
}

TEST(PageFile_Save, WritesOnlyTheCurrentPagesFile) {
  DesignMachine machine;
  App& app = machine.app();
  Name(app, "BOOK");
  // Pages count from 0 in the design and from 1 in the file name, so page 2 goes to BOOK.PG3.
  app.design.currentPage = 2;
  app.design.lastPage = 2;
  ASSERT_EQ(SavePage(app), PageSave::Saved);
  EXPECT_EQ(machine.Files(), std::vector<std::string>{"BOOK.PG3"});
}

TEST(PageFile_Save, FullDiskLeavesTheEarlierFileByteForByte) {
  DesignMachine machine;
  App& app = machine.app();
  const Bytes earlier = DesignFixture("first_byte_ink.pg1");
  machine.WriteFile("FULL.PG1", earlier);
  Name(app, "FULL");
  app.page.bytes.fill(0x3C);  // a page that needs the whole page's bytes
  // The limits stop the save at different places: at once, inside the 85-byte header, right after
  // it, and within the page code.
  for (int64_t bytesFree : {0, 50, 85, 10000}) {
    SCOPED_TRACE(bytesFree);
    machine.machine.platform().SetDiskSpaceForTesting(bytesFree);
    EXPECT_EQ(SavePage(app), PageSave::DiskRefused);
    EXPECT_EQ(machine.FileBytes("FULL.PG1"), earlier);
    // The list has to match exactly, so a failed save may not leave a partly written or temporary
    // file beside the earlier one.
    EXPECT_EQ(machine.Files(), std::vector<std::string>{"FULL.PG1"});
  }
}

TEST(PageFile_Save, NamesThatAreNotDosBaseNamesAreRefused) {
  for (const char* name : {"A\\B", "A/B", "C:X", "..", "DOG.X", "A B", "*", "D?G", "CON", "PRN",
                           "LPT1", "A<B", "\x01"}) {
    SCOPED_TRACE(name);
    DesignMachine machine;
    // With a folder A present, "A\B" and "A/B" name a place where a file could be created, so the
    // refusal has to come from the name itself and not from a missing folder.
    std::filesystem::create_directory(machine.drive() / "A");
    Name(machine.app(), name);
    EXPECT_EQ(SavePage(machine.app()), PageSave::DiskRefused);
    EXPECT_TRUE(machine.Files().empty());
  }
}

// No key is queued, unlike in the damaged-file test below, where the message waits for an
// acknowledgement.
TEST(PageFile_Load, MissingFileChangesNothing) {
  DesignMachine machine;
  App& app = machine.app();
  Name(app, "NONE");
  SetHeader(app, "Kept", "Kept too");
  app.page.bytes.fill(kOldByte);
  app.view = {5, 16};
  LoadPage(app);
  EXPECT_TRUE(PageAll(app.page, kOldByte));
  EXPECT_EQ(app.design.author, FieldOf<kAuthorChars>("Kept"));
  EXPECT_FALSE(app.design.fromDisk);
  EXPECT_EQ(app.view.h, 5);
}

// Broken and hostile files, as every reader of page files sees them: a file refused changes
// nothing; code that runs past the page's end is ignored.
struct BrokenFile {
  const char* fixture;
  // None marks a file that is accepted although its code is faulty; the tests below branch on it
  // or skip it.
  PageFileFault fault;
};

const BrokenFile kBrokenFiles[] = {
    {"empty.pg1", PageFileFault::ShorterThanHeader},
    {"junk.pg1", PageFileFault::ShorterThanHeader},
    {"short_header.pg1", PageFileFault::ShorterThanHeader},
    {"header_only.pg1", PageFileFault::CodeEndsEarly},
    {"truncated_count.pg1", PageFileFault::CodeEndsEarly},
    {"one_byte_short.pg1", PageFileFault::CodeEndsEarly},
    {"count_past_page_end.pg1", PageFileFault::None},
};

TEST(PageFile_Read, RefusesBrokenFilesWithTheirReasonAndChangesNothing) {
  for (const BrokenFile& broken : kBrokenFiles) {
    SCOPED_TRACE(broken.fixture);
    const Bytes file = DesignFixture(broken.fixture);
    auto page = std::make_unique<PageBuffer>();
    page->bytes.fill(kOldByte);
    auto author = FieldOf<kAuthorChars>("Kept");
    auto title = FieldOf<kTitleChars>("Kept too");
    EXPECT_EQ(ReadPageFile(file.data(), file.size(), author, title, *page), broken.fault);
    if (broken.fault == PageFileFault::None) {
      EXPECT_EQ(author, FieldOf<kAuthorChars>("Hostile"));
      // The run after this byte claims more than the page has left; it is cut at the page's end,
      // so the rest is zero and no old byte remains.
      EXPECT_EQ(page->bytes[0], 0x77);
      EXPECT_TRUE(std::all_of(page->bytes.begin() + 1, page->bytes.end(),
                              [](uint8_t b) { return b == 0; }));
    } else {
      EXPECT_TRUE(PageAll(*page, kOldByte));
      EXPECT_EQ(author, FieldOf<kAuthorChars>("Kept"));
      EXPECT_EQ(title, FieldOf<kTitleChars>("Kept too"));
      EXPECT_NE(std::string(PageFileFaultText(broken.fault)), "");
    }
  }
}

TEST(PageFile_Load, RefusedFilesChangeNothingAndSaySo) {
  for (const BrokenFile& broken : kBrokenFiles) {
    if (broken.fault == PageFileFault::None) continue;
    SCOPED_TRACE(broken.fixture);
    DesignMachine machine;
    App& app = machine.app();
    machine.WriteFile("BAD.PG1", DesignFixture(broken.fixture));
    Name(app, "BAD");
    SetHeader(app, "Kept", "Kept too");
    app.page.bytes.fill(kOldByte);
    app.view = {3, 8};
    machine.machine.Type("Space");  // the acknowledgement
    EXPECT_TRUE(machine.Run(LoadPage));
    // The queued key has to be used up, which shows that the message waited for it.
    EXPECT_FALSE(machine.machine.KeysLeft());
    EXPECT_EQ(machine.Prompt(kPromptRow1),
              PromptText("That page file is damaged; it was not loaded."));
    EXPECT_EQ(machine.Prompt(kPromptRow2), PromptText("Press any key to continue."));
    EXPECT_TRUE(PageAll(app.page, kOldByte));
    EXPECT_EQ(app.design.author, FieldOf<kAuthorChars>("Kept"));
    EXPECT_EQ(app.design.title, FieldOf<kTitleChars>("Kept too"));
    EXPECT_FALSE(app.design.fromDisk);
    EXPECT_EQ(app.view.h, 3);
  }
}

// The same fixture as in the reader's test, now through LoadPage: an accepted file also marks the
// design as coming from disk and takes the view from h 3 back to 0.
TEST(PageFile_Load, CodePastThePageEndIsIgnored) {
  DesignMachine machine;
  App& app = machine.app();
  machine.WriteFile("BAD.PG1", DesignFixture("count_past_page_end.pg1"));
  Name(app, "BAD");
  app.page.bytes.fill(kOldByte);
  app.view = {3, 8};
  LoadPage(app);
  EXPECT_EQ(app.design.author, FieldOf<kAuthorChars>("Hostile"));
  EXPECT_EQ(app.page.bytes[0], 0x77);
  EXPECT_TRUE(std::all_of(app.page.bytes.begin() + 1, app.page.bytes.end(),
                          [](uint8_t b) { return b == 0; }));
  EXPECT_TRUE(app.design.fromDisk);
  EXPECT_EQ(app.view.h, 0);
}

// Nonzero code bytes stand for themselves, so this code describes three pages' worth of ink; what
// follows the first page's worth is ignored.
TEST(PageFile_Load, FileFarLongerThanAPageFillsThePageOnly) {
  DesignMachine machine;
  App& app = machine.app();
  machine.WriteFile("HUGE.PG1", PageFileOf("Long", "Long", Bytes(3 * kPageBytes, 0x5E)));
  Name(app, "HUGE");
  LoadPage(app);
  EXPECT_TRUE(PageAll(app.page, 0x5E));
}

// The code is two runs of zeros, 65,536 bytes (count 0) and 0xFE00 = 65,024 bytes, enough for a
// blank page. In the author, the carriage return and line feed become the two blanks between
// "Jane" and "Doe".
TEST(PageFile_Load, ShowsAuthorTitleAndPagesOnTheStatusRows) {
  DesignMachine machine;
  App& app = machine.app();
  // Bytes that would move the cursor are shown as blanks, so the rows stay in place.
  machine.WriteFile("SHOW.PG1",
                    PageFileOf("Jane\r\nDoe\b\a", "Title of the page", {0, 0, 0, 0, 0, 0xFE}));
  Name(app, "SHOW");
  // The status rows show page numbers from 1, so 0 and 3 appear as "1" and "4".
  app.design.currentPage = 0;
  app.design.lastPage = 3;
  LoadPage(app);
  EXPECT_EQ(machine.machine.Text(23, 35, 25), "Jane  Doe                ");
  EXPECT_EQ(machine.machine.Text(24, 8, 60), std::string("Title of the page").append(43, ' '));
  EXPECT_EQ(machine.machine.Text(23, 70, 1), "1");
  EXPECT_EQ(machine.machine.Text(23, 75, 1), "4");
  EXPECT_EQ(app.design.author[4], '\r');  // held as read, for the next save
}

}  // namespace
}  // namespace vellomir
