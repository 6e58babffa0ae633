// The picture import from the main menu (row 15), typed as a user would: the page, the design
// and the status rows it leaves, and the files a save writes afterwards.
#include "tools/picture_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "design/design_name.h"
#include "macpaint_files.h"
#include "shell/screen_layout.h"
#include "shell/text_field.h"
#include "support/menu_keys.h"
#include "support/temp_drive.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::BareMacPaint;
using testing::BlankRows;
using testing::Bytes;
using testing::MenuKeys;
using testing::PackedPicture;
using testing::TestMachine;
using testing::WrappedMacPaint;

// RETURN in the picker takes the first file listed.
const std::string kImport = MenuKeys("Load Picture") + " ";
// The trailing blank ends the last key, so more keys can be appended directly, as kImportFirstFile
// + "Ctrl+Z " does.
const std::string kImportFirstFile = kImport + "Enter ";
const std::string kSaveAfterImport = MenuKeys("Save Page", "Load Picture") + " ";

// Brings the text to exactly `width` characters: blanks are added at the end, and a longer text is
// cut without notice. Padded("Dog", 60) is the name and 57 blanks. Design fields and screen rows
// are read at full width, so an expected text without its blanks would not compare equal.
std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

// The main menu's prompt: the import returned without a warning.
const std::string kBackAtTheMenu =
    Padded("Use arrow keys to position pointer, press [RETURN] to select.", 61);

// A design with a name, a second page and ink, to see what an import replaces.
void SetUpEarlierDesign(App& app) {
  // The name is given through GiveDesignName, not assigned, because the page file names go with
  // it: the cancel test expects "OLD     .pg1" in pageFileNames[0].
  GiveDesignName(app.design, FieldOf<kDesignNameChars>("OLD"));
  app.design.author = FieldOf<kAuthorChars>("Ann");
  app.design.title = FieldOf<kTitleChars>("Old work");
  // Page numbers count from 0, so this is page 2 of 2. An imported design holds 0 and 0, which the
  // status rows show as 1 and 1.
  app.design.currentPage = 1;
  app.design.lastPage = 1;
  app.design.fromDisk = true;
  // A non-zero pattern, so that a page left alone can be told from one the import has cleared.
  app.page.bytes.fill(0x5A);
  // The view starts away from the corner; otherwise the import's return to h 0 and v 0 would not
  // show.
  app.view = {10, 64};
}

// One machine for one scenario: a test writes its files to the drive, runs the menu once, then
// looks at the design, page and screen left behind. Loops over cases build a new one each time, so
// no case sees the files or the design of the case before.
struct Imported {
  TestMachine machine;

  App& app() { return machine.app(); }
  // The keys are queued first; RunMenu then starts the app, applies SetUpEarlierDesign and feeds
  // it the keys. Files must be on the drive before this call.
  void Run(const std::string& keys) {
    machine.Type(keys);
    EXPECT_EQ(machine.RunMenu(SetUpEarlierDesign).end, testing::RunEnd::Stopped);
  }
  std::string Prompt(int row) const { return machine.Text(row, kPromptColumn, kPromptWidth); }
  // The whole field with its trailing blanks, so it is compared with a text padded to 60.
  std::string Title() { return std::string(app().design.title.begin(), app().design.title.end()); }
  std::string Author() {
    return std::string(app().design.author.begin(), app().design.author.end());
  }
};

TEST(PictureImport, CancellingThePickerChangesNothing) {
  Imported run;
  // The drive holds a file that could be chosen, so an unchanged design is due to ESC and not to
  // an empty list.
  run.machine.drive().WriteFile("DOG.MAC", WrappedMacPaint("Dog", PackedPicture()));
  run.Run(kImport + "Esc ");
  const App& app = run.app();
  EXPECT_EQ(app.design.designName, FieldOf<kDesignNameChars>("OLD"));
  EXPECT_EQ(run.Author(), Padded("Ann", 25));
  EXPECT_EQ(run.Title(), Padded("Old work", 60));
  EXPECT_EQ(app.design.currentPage, 1);
  EXPECT_EQ(app.design.lastPage, 1);
  EXPECT_TRUE(app.design.fromDisk);
  EXPECT_TRUE(std::all_of(app.page.bytes.begin(), app.page.bytes.end(),
                          [](uint8_t b) { return b == 0x5A; }));
  // Compared as a C string, blanks included: the name part is held padded to eight characters
  // before the extension.
  EXPECT_EQ(run.app().design.pageFileNames[0].data(), std::string("OLD     .pg1"));
}

TEST(PictureImport, WrappedPictureBecomesPageOneOfTheDesignNamedAfterTheFile) {
  Imported run;
  run.machine.drive().WriteFile("DOG.MAC", WrappedMacPaint("Rover at play", PackedPicture()));
  run.Run(kImportFirstFile);
  const App& app = run.app();
  // Compared inside EXPECT_TRUE so that a failure does not print every byte of two pages.
  EXPECT_TRUE(app.page.bytes == testing::PicturePage().bytes);
  // Two names are in play: the design takes the drive's file name, DOG, while the title takes the
  // Macintosh name inside the wrapper.
  EXPECT_EQ(app.design.designName, FieldOf<kDesignNameChars>("DOG"));
  EXPECT_EQ(run.Title(), Padded("Rover at play", 60));
  EXPECT_EQ(run.Author(), Padded("MPNT", 25));
  EXPECT_EQ(app.design.currentPage, 0);
  EXPECT_EQ(app.design.lastPage, 0);
  EXPECT_FALSE(app.design.fromDisk);
  EXPECT_EQ(app.view.h, 0);
  EXPECT_EQ(app.view.v, 0);
  // The status rows: name, author, title, page 1 of 1.
  EXPECT_EQ(run.machine.Text(kStatusRow1, 9, 8), "DOG     ");
  EXPECT_EQ(run.machine.Text(kStatusRow1, 35, 25), Padded("MPNT", 25));
  EXPECT_EQ(run.machine.Text(kStatusRow2, 8, 60), Padded("Rover at play", 60));
  EXPECT_EQ(run.machine.Text(kStatusRow1, 70, 1), "1");
  EXPECT_EQ(run.machine.Text(kStatusRow1, 75, 1), "1");
  // The view shows the page's top-left corner: its first byte at the window's first.
  for (int x = 0; x < 16; ++x) {
    // The leftmost dot of a byte is its top bit. For x = 10 that is byte 1 and mask 0x80 >> 2 =
    // 0x20.
    const bool ink = testing::PictureByte(0, x / 8) & (0x80 >> (x % 8));
    EXPECT_EQ(run.machine.Dot(kViewLeftDot + x, kViewTopLine), ink) << x;
  }
}

// An import replaces page and design together, so one undo must bring back both. If only the page
// returned, the old picture would stand under the new name and page count, and a save would go to
// the wrong files.
TEST(PictureImport, UndoBringsBackTheEarlierPageWithItsDesign) {
  Imported run;
  run.machine.drive().WriteFile("DOG.MAC", WrappedMacPaint("Dog", PackedPicture()));
  run.Run(kImportFirstFile + "Ctrl+Z ");
  const App& app = run.app();
  EXPECT_TRUE(std::all_of(app.page.bytes.begin(), app.page.bytes.end(),
                          [](uint8_t b) { return b == 0x5A; }));
  EXPECT_EQ(app.design.designName, FieldOf<kDesignNameChars>("OLD"));
  EXPECT_EQ(run.Title(), Padded("Old work", 60));
  EXPECT_EQ(app.design.lastPage, 1);
  EXPECT_EQ(run.machine.Text(kStatusRow1, 9, 8), "OLD     ");
}

// The cases lie around the field's width: 61 is the first length to be cut, 60 just fits, and 63
// is the longest name a MacBinary header can hold. Each is checked in the design and on the
// screen.
TEST(PictureImport, TitleIsTheMacintoshNameCutTo60OrPadded) {
  struct Case {
    std::string name;
    std::string title;
  };
  const Case cases[] = {
      {std::string(61, 'N'), std::string(60, 'N')},
      {std::string(63, 'L'), std::string(60, 'L')},
      {std::string(60, 'S'), std::string(60, 'S')},
      {"Cat", Padded("Cat", 60)},
      {"A", Padded("A", 60)},
  };
  for (const Case& c : cases) {
    Imported run;
    run.machine.drive().WriteFile("CAT.MAC", WrappedMacPaint(c.name, BlankRows(720)));
    run.Run(kImportFirstFile);
    EXPECT_EQ(run.Title(), c.title) << c.name;
    EXPECT_EQ(run.machine.Text(kStatusRow2, 8, 60), c.title) << c.name;
  }
}

TEST(PictureImport, SkipsEmptyRunsAndFillsRowsWithOneRun) {
  Imported run;
  // In PackBits 0x80 is a run that yields nothing. 0xB9 is -71 as a signed byte and repeats the
  // next byte 1 + 71 = 72 times, which is one full picture row.
  Bytes rows = {0x80, 0xB9, 0xFF};  // row 0: nothing, then FF 72 times
  // Brings the file to the full 720 rows; with fewer, the import would end with the warning about
  // an incomplete picture.
  const Bytes rest = BlankRows(719);
  rows.insert(rows.end(), rest.begin(), rest.end());
  run.machine.drive().WriteFile("ROW.MAC", WrappedMacPaint("Row", rows));
  run.Run(kImportFirstFile);
  const App& app = run.app();
  EXPECT_EQ(Bytes(app.page.Line(0), app.page.Line(0) + 72), Bytes(72, 0xFF));
  // A page line is 120 bytes and a picture row 72, so the 48 bytes to the right of the picture
  // must be blank and hold nothing of the earlier page.
  EXPECT_EQ(Bytes(app.page.Line(0) + 72, app.page.Line(1)), Bytes(48, 0));
  EXPECT_TRUE(std::all_of(app.page.Line(1), app.page.bytes.data() + kPageBytes,
                          [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(run.Prompt(kPromptRow1), kBackAtTheMenu);
}

TEST(PictureImport, SaveRightAfterTheImportWritesTheNewDesign) {
  Imported run;
  run.machine.drive().WriteFile("DOG.MAC", WrappedMacPaint("Dog", BlankRows(720)));
  run.Run(kImportFirstFile + kSaveAfterImport);
  std::vector<std::string> written;
  for (const auto& entry : std::filesystem::directory_iterator(run.machine.drive().Path())) {
    written.push_back(entry.path().filename().string());
  }
  // A directory iterator gives its entries in no fixed order, so the names are sorted before they
  // are compared.
  std::sort(written.begin(), written.end());
  // An ASSERT, because the bytes checked below come from DOG.pg1. The list also shows that the
  // save wrote no file under the earlier name OLD.
  ASSERT_EQ(written, (std::vector<std::string>{"DOG.MAC", "DOG.pg1"}));
  // The imported header and the blank page in two stretches of zeros.
  Bytes expected;
  // The author field comes first, then the title: 25 + 60 = 85 bytes.
  const std::string header = Padded("MPNT", 25) + Padded("Dog", 60);
  expected.assign(header.begin(), header.end());
  expected.insert(expected.end(), {0, 0, 0, 0, 0x00, 0xFE});
  EXPECT_EQ(run.machine.drive().ReadFile("DOG.pg1"), expected);
}

// A bare file has no wrapper to take names from, so the title falls back to the file's name
// without its extension and the author becomes blank. The earlier "Ann" must not stay.
TEST(PictureImport, BareMacPaintIsDecodedFromByte512AndTitledWithItsName) {
  for (const uint8_t version : {0, 2, 3}) {
    SCOPED_TRACE(version);
    Imported run;
    run.machine.drive().WriteFile("BARE.MAC", BareMacPaint(PackedPicture(), version));
    run.Run(kImportFirstFile);
    EXPECT_TRUE(run.app().page.bytes == testing::PicturePage().bytes);
    EXPECT_EQ(run.Title(), Padded("BARE", 60));
    EXPECT_EQ(run.Author(), Padded("", 25));
    EXPECT_EQ(run.app().design.designName, FieldOf<kDesignNameChars>("BARE"));
    EXPECT_EQ(run.Prompt(kPromptRow1), kBackAtTheMenu);
  }
}

// A MacBinary I header as an older tool writes it: the name, the type, the creator, the
// Finder flags and the data fork's length; no CRC and no version bytes.
MacBinaryHeader MacBinaryOneHeader(const std::string& name, const char* type, const char* creator,
                                   uint8_t flags, uint32_t dataForkBytes) {
  // Starts all zero, so the fields not set below, byte 0 among them, are zero. The name may have
  // at most 63 characters: it starts at byte 2, and a longer one would run into the type at byte
  // 65.
  MacBinaryHeader header{};
  header[1] = uint8_t(name.size());
  std::copy(name.begin(), name.end(), header.begin() + 2);
  // Copies four bytes by count and not up to a terminator, so a type of four zero bytes can be
  // passed as "\0\0\0\0".
  std::copy_n(type, 4, header.begin() + 65);
  std::copy_n(creator, 4, header.begin() + 69);
  header[73] = flags;
  // The length is stored high byte first: 0x00012345 goes into bytes 83 to 86 as 00 01 23 45.
  for (int i = 0; i < 4; ++i) header[83 + i] = uint8_t(dataForkBytes >> (24 - 8 * i));
  return header;
}

TEST(PictureImport, AnyFileNotBareIsReadAsWrappedWhateverItsType) {
  struct Case {
    const char* what;
    const char* type;
    const char* creator;
    uint8_t flags;
    std::vector<std::pair<int, uint8_t>> changes;  // bytes a known header would not hold
    // The expected author runs on past the creator into bytes 73 and 74: flags 0x40 and a '!' give
    // "MPNT@!". Zero bytes, and the flags value 1, come out as blanks.
    const char* author;
  };
  const Case cases[] = {
      {"type PNTG", "PNTG", "MPNT", 0, {}, "MPNT"},
      {"type TEXT", "TEXT", "ttxt", 1, {}, "ttxt"},
      {"type and creator unset", "\0\0\0\0", "\0\0\0\0", 0, {}, ""},
      {"type ????", "????", "????", 0x20, {}, "???? "},
      {"byte 0 set", "PICT", "SPNT", 0, {{0, 0x41}}, "SPNT"},
      {"byte 74 set", "PNTG", "MPNT", 0x40, {{74, '!'}}, "MPNT@!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes bare = BareMacPaint(PackedPicture(), 0);
    MacBinaryHeader header =
        MacBinaryOneHeader("Sea at dusk", c.type, c.creator, c.flags, uint32_t(bare.size()));
    // Applied last, so that a change overrides whatever the header builder put at that offset.
    for (const auto& [offset, value] : c.changes) header[size_t(offset)] = value;
    Imported run;
    run.machine.drive().WriteFile("SEA.MAC", testing::Wrapped(header, bare));
    run.Run(kImportFirstFile);
    EXPECT_TRUE(run.app().page.bytes == testing::PicturePage().bytes);
    EXPECT_EQ(run.Title(), Padded("Sea at dusk", 60));
    EXPECT_EQ(run.Author(), Padded(c.author, 25));
    EXPECT_EQ(run.Prompt(kPromptRow1), kBackAtTheMenu);
  }
}

// A short file is still an import: the earlier page and name are replaced, the rows that arrived
// are kept, and the rest of the page is blank. This holds even for a file of no bytes.
TEST(PictureImport, FileEndingEarlyKeepsWhatWasDecodedAndSaysSo) {
  struct Case {
    const char* what;
    Bytes file;
    int wholeLines;  // lines of the picture that arrive
  };
  const Bytes picture = WrappedMacPaint("Cut", PackedPicture());
  const Bytes rows = PackedPicture();
  // The packed length of the first 100 rows.
  MacPaintDecoder counter;
  PageBuffer scratch;
  size_t hundredRows = 0;
  // Feeds the decoder one byte at a time, so that it stops exactly where row 100 begins; a larger
  // piece could run on into the next row. The counter carries the decoder's state from call to
  // call, and the sum of the bytes taken is the packed length.
  while (counter.row < 100)
    hundredRows += DecodeMacPaintRows(&rows[hundredRows], 1, counter, scratch);
  // The rows start at byte 640, after the 128-byte wrapper and the 512-byte MacPaint header. The
  // first case ends 5 bytes into row 100, the second at 300 inside the MacPaint header, the third
  // at 50 inside the wrapper.
  const Case cases[] = {
      {"in the rows", Bytes(picture.begin(), picture.begin() + 640 + long(hundredRows) + 5), 100},
      {"in the MacPaint header", Bytes(picture.begin(), picture.begin() + 300), 0},
      {"in the first block", Bytes(picture.begin(), picture.begin() + 50), 0},
      {"empty", Bytes{}, 0},
  };
  for (const Case& c : cases) {
    Imported run;
    run.machine.drive().WriteFile("CUT.MAC", c.file);
    run.Run(kImportFirstFile);
    const App& app = run.app();
    PageBuffer expected = testing::PicturePage();
    // With 0 whole lines this blanks the entire expected page.
    std::fill(expected.Line(c.wholeLines), expected.bytes.data() + kPageBytes, 0);
    // The row after the last whole one has its first run or two.
    if (c.wholeLines > 0) {
      // Takes the partial row from the result itself, so that row is left out of the comparison;
      // the lines above and below it are still checked.
      std::copy(app.page.Line(c.wholeLines), app.page.Line(c.wholeLines + 1),
                expected.Line(c.wholeLines));
    }
    EXPECT_TRUE(app.page.bytes == expected.bytes) << c.what;
    // No key is typed after the picker, so the message is still waiting on the screen when the run
    // stops.
    EXPECT_EQ(run.Prompt(kPromptRow1),
              Padded("The picture file ended early; the picture is incomplete.", 61))
        << c.what;
    EXPECT_EQ(run.Prompt(kPromptRow2), Padded("Press any key to continue.", 61)) << c.what;
    EXPECT_EQ(app.design.designName, FieldOf<kDesignNameChars>("CUT")) << c.what;
  }
}

TEST(PictureImport, OvershootingRunsStaySafeInsideThePage) {
  Imported run;
  Bytes rows;
  // 0xBA repeats its byte 257 - 186 = 71 times, one short of a row, and 0x81 then adds 257 - 129 =
  // 128 more. That makes 199 bytes from the line's start, or 120 + 79. The next row still begins
  // at the start of its own line.
  for (int r = 0; r < kMacPaintHeightLines; ++r) rows.insert(rows.end(), {0xBA, 0xFF, 0x81, 0xFF});
  run.machine.drive().WriteFile("WIDE.MAC", WrappedMacPaint("Wide", rows));
  run.Run(kImportFirstFile);
  const App& app = run.app();
  // Every row's run passes the 72nd byte and reaches 79 bytes into the next line.
  EXPECT_TRUE(std::all_of(app.page.bytes.begin(), app.page.Line(720) + 79,
                          [](uint8_t b) { return b == 0xFF; }));
  EXPECT_TRUE(std::all_of(app.page.Line(720) + 79, app.page.bytes.data() + kPageBytes,
                          [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(run.Prompt(kPromptRow1), kBackAtTheMenu);
}

TEST(PictureImport, FileThatCannotBeOpenedChangesNothingAndSaysSo) {
  Imported run;
  run.machine.drive().WriteFile("DOG.MAC", WrappedMacPaint("Dog", PackedPicture()));
  run.machine.Type(kImportFirstFile);
  // Every file handle taken: the open that follows the picker fails.
  run.machine.RunMenu([](App& app) {
    SetUpEarlierDesign(app);
    // Opens the file again and again without closing it until no handle is left. The file must
    // exist, or the first open would fail and leave the handles free.
    while (app.platform.OpenFile("DOG.MAC") != kNoHandle) {
    }
  });
  const App& app = run.app();
  EXPECT_EQ(app.design.designName, FieldOf<kDesignNameChars>("OLD"));
  EXPECT_EQ(app.design.lastPage, 1);
  EXPECT_TRUE(std::all_of(app.page.bytes.begin(), app.page.bytes.end(),
                          [](uint8_t b) { return b == 0x5A; }));
  EXPECT_EQ(run.Prompt(kPromptRow1),
            Padded("The picture file couldn't be opened; nothing was changed.", 61));
}

// Each file has a different extension, so taking the first one listed shows which extension the
// picker used. The settings are in lower case and the files in upper case, so the match must
// ignore case.
TEST(PictureImport, PickerListsFilesOfTheLoadPageExtension) {
  struct Case {
    std::array<char, 3> extension;
    const char* chosen;
  };
  // A shorter extension is held padded with blanks, as the options screen leaves it.
  const Case cases[] = {
      {{'p', 'n', 't'}, "ONE"}, {{'m', 'a', 'c'}, "TWO"}, {{'p', 'c', ' '}, "SIX"}};
  for (const Case& c : cases) {
    Imported run;
    run.machine.drive().WriteFile("ONE.PNT", WrappedMacPaint("One", BlankRows(720)));
    run.machine.drive().WriteFile("TWO.MAC", WrappedMacPaint("Two", BlankRows(720)));
    run.machine.drive().WriteFile("SIX.PC", WrappedMacPaint("Six", BlankRows(720)));
    run.machine.Type(kImportFirstFile);
    run.machine.RunMenu([&c](App& app) {
      SetUpEarlierDesign(app);
      // Set before the menu reads its keys, because the picker makes its list from this setting.
      app.settings.loadPageExtension = c.extension;
    });
    EXPECT_EQ(run.app().design.designName, FieldOf<kDesignNameChars>(c.chosen)) << c.chosen;
  }
}

// The picture as netpbm's pbmtomacp writes it: a bare file, version 0.
Bytes MadeByPbmToMacP(const PageBuffer& picture) {
  const testing::TempDrive work;
  // A raw PBM has one bit per dot, 1 for black, with the leftmost dot in the top bit. The page's
  // bytes can therefore be copied unchanged: 576 dots are 72 bytes.
  const std::string header = "P4\n576 720\n";
  Bytes pbm(header.begin(), header.end());
  for (int line = 0; line < kMacPaintHeightLines; ++line) {
    pbm.insert(pbm.end(), picture.Line(line), picture.Line(line) + kMacPaintWidthBytes);
  }
  work.WriteFile("in.pbm", pbm);
  const std::string command =
      "pbmtomacp '" + (work / "in.pbm").string() + "' > '" + (work / "made.mac").string() + "'";
  // An EXPECT, since gtest's ASSERT macros can't be used in a function that returns a value.
  EXPECT_EQ(std::system(command.c_str()), 0);
  return work.ReadFile("made.mac");
}

// The tool's file arrives bare, in a MacBinary II wrapper and in MacBinary I ones of type
// PNTG and of another type.
TEST(PictureImport, PictureFromAnotherToolArrivesDotForDot) {
  // The shell looks the tool up first, so a machine without it skips the test and does not fail
  // it.
  if (std::system("command -v pbmtomacp >/dev/null 2>&1") != 0) GTEST_SKIP() << "no netpbm";
  const PageBuffer picture = testing::PicturePage();
  const Bytes bare = MadeByPbmToMacP(picture);
  const uint32_t length = uint32_t(bare.size());
  struct Case {
    Bytes file;
    const char* title;
    const char* author;
  };
  // The titles differ in case on purpose: "TOOL" can only come from the file's name, "Tool" only
  // from the wrapper.
  const Case cases[] = {
      {bare, "TOOL", ""},
      {testing::Wrapped(MakeMacBinaryHeader("Tool", length), bare), "Tool", "MPNT"},
      {testing::Wrapped(MacBinaryOneHeader("Old tool", "PNTG", "PANT", 1, length), bare),
       "Old tool", "PANT"},
      {testing::Wrapped(MacBinaryOneHeader("Odd type", "TEXT", "ttxt", 0, length), bare),
       "Odd type", "ttxt"},
  };
  for (const Case& c : cases) {
    Imported run;
    run.machine.drive().WriteFile("TOOL.MAC", c.file);
    run.Run(kImportFirstFile);
    EXPECT_TRUE(run.app().page.bytes == picture.bytes) << c.title;
    EXPECT_EQ(run.Title(), Padded(c.title, 60));
    EXPECT_EQ(run.Author(), Padded(c.author, 25));
    EXPECT_EQ(run.Prompt(kPromptRow1), kBackAtTheMenu) << c.title;
  }
}

}  // namespace
}  // namespace vellomir
