// The file the program is asked to open at the start: each kind loaded as its command loads
// it, after the start-up and before the main menu.
#include "app/start_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "page/page_file.h"
#include "tools/macpaint.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::RunEnd;
using testing::TestMachine;

using Bytes = std::vector<uint8_t>;

// A page file whose only ink is byte `inkAt`, authored `author`.
Bytes PageFile(const std::string& author, size_t inkAt) {
  const auto page = std::make_unique<PageBuffer>();
  page->bytes[inkAt] = 0xFF;
  AuthorField authorField = BlankField<kAuthorChars>();
  // The author must fit in kAuthorChars, as the copy runs to its end. A shorter one leaves the
  // rest of the field blank.
  std::copy(author.begin(), author.end(), authorField.begin());
  // The file starts with room for the longest page file and is then cut to the length
  // WritePageFile returns.
  Bytes file(kPageFileMostBytes);
  file.resize(WritePageFile(authorField, BlankField<kTitleChars>(), *page, file.data()));
  return file;
}

// A bare MacPaint file (version 2) whose first row is all ink and whose other rows are blank.
Bytes BareMacPaint() {
  Bytes file(kMacPaintHeaderBytes, 0);
  // The version is a big-endian 32-bit number, so its low byte is the fourth.
  file[3] = 2;
  for (int row = 0; row < kMacPaintHeightLines; ++row) {
    // In PackBits a count byte n above 128 repeats the next byte 257 - n times: 257 - 185 = 72,
    // one full row from two bytes.
    file.push_back(0xB9);  // 72 times the next byte
    file.push_back(row == 0 ? 0xFF : 0x00);
  }
  return file;
}

// A font of the sizes whose blank glyph starts with `firstRow`.
Bytes Font(uint8_t hSize, uint8_t vSize, uint8_t firstRow) {
  // Seven header bytes come before 95 glyphs, each of vSize rows of 5 bytes and one closing byte
  // holding hSize. With vSize 8 that is 41 bytes a glyph and 7 + 95 * 41 = 3902 in all.
  Bytes file = {hSize, vSize, 0xFC, 0, 0, 0, 0};
  for (int glyph = 0; glyph < 95; ++glyph) {
    file.insert(file.end(), 5 * vSize, 0);
    file.push_back(hSize);
  }
  // Offset 7 is the first byte after the header, so it begins the first glyph's top row.
  file[7] = firstRow;
  return file;
}

// A machine asked to open `fileName`: Run() runs the start-up, the open and the menu on
// machine.app() until the keys run out.
struct Opened {
  // Construction only names the file to open. A test puts its files on the machine's drive
  // afterwards and before Run(), which is when the open happens. The App that Run() returns
  // belongs to the machine, so the Opened must outlive its use.
  explicit Opened(const std::string& fileName)
      : machine([&](PlatformConfig& config) { config.startFile = fileName; }) {}
  TestMachine machine;
  App& Run() {
    EXPECT_EQ(machine.RunMenu(OpenStartFile).end, RunEnd::Stopped);
    return machine.app();
  }
};

// PG1 and PG9 name design pages, but PG0 does not and gets the same kind as a name without an
// extension.
TEST(StartFile_Kind, ByTheExtensionInAnyCase) {
  const struct {
    const char* name;
    StartFileKind kind;
  } kCases[] = {
      {"dog.pg1", StartFileKind::Design},   {"DOG.PG9", StartFileKind::Design},
      {"DOG.PG0", StartFileKind::Picture},  {"ANIMALS.SYM", StartFileKind::Template},
      {"small.Chr", StartFileKind::Font},   {"DOG.MAC", StartFileKind::Picture},
      {"DOG", StartFileKind::Picture},
  };
  for (const auto& c : kCases) EXPECT_EQ(StartFileKindOf(c.name), c.kind) << c.name;
}

// Each page has its ink at a different byte, so the buffer tells which one was loaded: byte 1
// inked and byte 0 clear means the second. Pages count from 0 in the design, so pg2 is currentPage
// 1 and three files give lastPage 2.
TEST(StartFile_Open, ADesignOpensAtThePageNamedAmongItsPages) {
  Opened opened("dog.pg2");
  opened.machine.drive().WriteFile("DOG.pg1", PageFile("Rex", 0));
  opened.machine.drive().WriteFile("DOG.pg2", PageFile("Rex two", 1));
  opened.machine.drive().WriteFile("DOG.pg3", PageFile("Rex three", 2));
  App& app = opened.Run();
  EXPECT_EQ(std::string(app.design.designName.data(), 8), "DOG     ");
  EXPECT_EQ(app.design.currentPage, 1);
  EXPECT_EQ(app.design.lastPage, 2);
  EXPECT_EQ(app.page.bytes[1], 0xFF);
  EXPECT_EQ(app.page.bytes[0], 0);
  EXPECT_EQ(opened.machine.Text(23, 35, 7), "Rex two");
}

// Goes through RunProgram instead of handing OpenStartFile to the machine, so it checks the
// program's own order. The menu's prompt on row 19 shows that the menu was still reached.
TEST(StartFile_Open, TheProgramOpensItBeforeTheMenu) {
  Opened opened("dog.PG1");
  opened.machine.drive().WriteFile("DOG.pg1", PageFile("Rex", 0));
  EXPECT_EQ(opened.machine.RunProgram().end, RunEnd::Stopped);
  EXPECT_EQ(opened.machine.Text(23, 1, 11), "Design: DOG");
  EXPECT_EQ(opened.machine.Text(23, 35, 3), "Rex");
  EXPECT_EQ(opened.machine.Text(19, 18, 9), "Use arrow");
}

// With pg2 absent the design ends at pg1, so lastPage is 0 and pg3 is not part of it. The first
// page opens instead, as the ink at byte 0 and the clear byte 2 show.
TEST(StartFile_Open, APageAfterAGapOpensTheDesignAsLoadDesignDoes) {
  Opened opened("DOG.pg3");
  opened.machine.drive().WriteFile("DOG.pg1", PageFile("Rex", 0));
  opened.machine.drive().WriteFile("DOG.pg3", PageFile("Rex three", 2));
  App& app = opened.Run();
  EXPECT_EQ(app.design.currentPage, 0);
  EXPECT_EQ(app.design.lastPage, 0);
  EXPECT_EQ(app.page.bytes[0], 0xFF);
  EXPECT_EQ(app.page.bytes[2], 0);
}

// The one 4-byte entry is written just after the picture bytes and the rest stays zero, so the
// count must come out as 1. The seven-letter name is padded to eight before its extension.
TEST(StartFile_Open, ATemplateBecomesTheActiveTemplate) {
  Opened opened("animals.SYM");
  Bytes file(kTemplateFileBytes, 0);
  file[0] = 0xAA;
  const uint8_t entry[] = {17, 16, 2, 8};
  std::copy(std::begin(entry), std::end(entry), file.begin() + kTemplatePictureBytes);
  opened.machine.drive().WriteFile("animals.SYM", file);
  App& app = opened.Run();
  EXPECT_EQ(std::string(app.activeTemplate.name.data(), 12), "ANIMALS .sym");
  EXPECT_EQ(app.activeTemplate.file[0], 0xAA);
  EXPECT_EQ(app.activeTemplate.entryCount, 1);
}

// The second font is 41 lines high, one past the limit of 40, so the default font must stay active
// in both name and buffer.
TEST(StartFile_Open, AFontBecomesTheActiveFontOrIsRefusedAsChooseFontRefusesIt) {
  {
    Opened opened("small.chr");
    opened.machine.drive().WriteFile("small.chr", Font(6, 8, 0x80));
    App& app = opened.Run();
    EXPECT_EQ(std::string(app.font.name.data()), "SMALL   .chr");
    EXPECT_EQ(app.font.buffer[0], 6);
    EXPECT_EQ(app.font.buffer[7], 0x80);
  }
  {
    Opened opened("BIG.CHR");
    opened.machine.drive().WriteFile("BIG.CHR", Font(6, 41, 0x80));
    App& app = opened.Run();  // stops at the refusal's key
    EXPECT_EQ(std::string(app.font.name.data()), "default .chr");
    EXPECT_NE(app.font.buffer[1], 41);
    EXPECT_EQ(opened.machine.Text(20, 18, 12), "That file is");
  }
}

TEST(StartFile_Open, APictureIsImportedAsLoadPictureImportsIt) {
  Opened opened("dog.mac");
  opened.machine.drive().WriteFile("dog.mac", BareMacPaint());
  App& app = opened.Run();
  EXPECT_EQ(std::string(app.design.designName.data(), 8), "DOG     ");
  EXPECT_EQ(app.design.lastPage, 0);
  EXPECT_FALSE(app.design.fromDisk);
  EXPECT_EQ(app.page.Line(0)[71], 0xFF);
  EXPECT_EQ(app.page.Line(0)[72], 0);
  EXPECT_EQ(app.page.Line(1)[0], 0);
}

// No file is written to the drive, so the open fails, and the run must still arrive at the menu
// with a single-page design.
TEST(StartFile_Open, AFileThatIsGoneChangesNothing) {
  Opened opened("DOG.pg1");
  App& app = opened.Run();
  EXPECT_EQ(app.design.lastPage, 0);
  EXPECT_EQ(opened.machine.Text(19, 18, 9), "Use arrow");
}

}  // namespace
}  // namespace vellomir
