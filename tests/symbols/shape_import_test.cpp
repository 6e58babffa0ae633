// Shape import through F2 of the symbol editor, against libraries built here in both layouts:
// which bytes are read for a shape number, the too-high and partly-read shapes, the answers
// that end it without a change, and the canvas shown with the shape.
#include "symbols/shape_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_machine.h"
#include "symbols/symbol_editor.h"

namespace vellomir {
namespace {

using testing::CanvasInk;
using testing::HeldRows;
using testing::Hold;
using testing::SymbolMachine;

constexpr uint8_t kHeaderByte = 0xDD;  // PRINTMASTER's first 4 bytes
constexpr uint8_t kGapByte = 0xEE;     // and the 5 between its shapes
constexpr uint8_t kFormerByte = 0x77;  // what the hold buffer held before

// Shape n's byte i is n x 31 + i: every shape and every place in it differs.
uint8_t ShapeByte(int shape, int i) {
  // The sum wraps at 256, so byte 225 of shape 1 (31 + 225) is 0. Bytes at the same place in
  // neighbouring shapes differ by 31, which shows up a read that starts at the wrong shape.
  return static_cast<uint8_t>(shape * 31 + i);
}

// The PrintShop layout packs shapes back to back, so shape n starts at n x 572. The PrintMaster
// layout puts 4 bytes in front and 5 between shapes, so shape n starts at 4 + n x 577.
std::vector<uint8_t> Library(ShapeFormat format, int shapes) {
  std::vector<uint8_t> bytes;
  if (format == ShapeFormat::PrintMaster) bytes.assign(4, kHeaderByte);
  for (int n = 0; n < shapes; ++n) {
    // The gap goes before each shape but the first, so the file ends with the last shape's last
    // byte in both layouts.
    if (format == ShapeFormat::PrintMaster && n > 0) bytes.insert(bytes.end(), 5, kGapByte);
    for (int i = 0; i < kShapeBytes; ++i) bytes.push_back(ShapeByte(n, i));
  }
  return bytes;
}

// The whole shape must lie inside the file: offset + kShapeBytes may not exceed its size, or the
// end iterator is invalid.
std::vector<uint8_t> BytesAt(const std::vector<uint8_t>& file, size_t offset) {
  return {file.begin() + static_cast<long>(offset),
          file.begin() + static_cast<long>(offset + kShapeBytes)};
}

// One import on a machine of its own, so no drive file, setting or held image carries over between
// cases. Write the library to the drive before calling Run, then inspect the machine.
struct ImportRun {
  explicit ImportRun(ShapeFormat setting) {
    machine.app().settings.shapeInputFormat = setting;
    ClearView(machine.platform());
    Hold(machine, 3, 3, {kFormerByte});
    // Fills the storage beyond the 9 bytes in use as well. The cut-short shape test needs this: it
    // expects kFormerByte in every place the file did not reach.
    machine.app().hold.storage.fill(kFormerByte);
    // Set after the fill, so that the size is 3 x 3 even if the fill touched it.
    machine.app().hold.SetSize(3, 3);
  }
  // The editor with F2 and the answers; it goes on waiting for keys afterwards.
  void Run(const std::string& answers, SymbolEditorMode mode = SymbolEditorMode::New) {
    // Right draws before F2 is pressed, leaving dots (0, 0) and (1, 0) inked. That stroke shows
    // later whether the canvas was replaced or kept.
    machine.Type("Right F2 " + answers);
    // False means the keys ran out while the editor was still waiting, so the prompts and canvas
    // checked afterwards are those of a live editor. It also proves that no answer, Esc included,
    // left the editor itself.
    EXPECT_FALSE(machine.Run([&](App& app) { SymbolEditor(app, mode); }));
  }
  bool HoldUnchanged() {
    const HoldBuffer& hold = machine.app().hold;
    return hold.Width() == 3 && hold.Height() == 3 &&
           HeldRows(machine) == std::vector<uint8_t>(9, kFormerByte);
  }

  SymbolMachine machine;
};

// Shape 999 lies at 999 x 572 = 571,428 or 4 + 999 x 577 = 576,427, both far beyond what 16 bits
// can hold.
TEST(ShapeOffset, BothLayouts) {
  EXPECT_EQ(ShapeOffset(ShapeFormat::PrintShop, 0), 0u);
  EXPECT_EQ(ShapeOffset(ShapeFormat::PrintShop, 1), 572u);
  EXPECT_EQ(ShapeOffset(ShapeFormat::PrintShop, 999), 571428u);
  EXPECT_EQ(ShapeOffset(ShapeFormat::PrintMaster, 0), 4u);
  EXPECT_EQ(ShapeOffset(ShapeFormat::PrintMaster, 1), 581u);
  EXPECT_EQ(ShapeOffset(ShapeFormat::PrintMaster, 999), 576427u);
}

TEST(ShapeImport, ReadsTheShapeAtItsLayoutsOffsetWithoutLookingAtTheFile) {
  // The library field is the layout the file is built in, and setting is the one the import is
  // told to use. Only the setting decides the offset.
  struct Case {
    const char* name;
    ShapeFormat library;
    ShapeFormat setting;
    const char* number;
    size_t offset;
  };
  // The last two cases mix the layouts. Offset 1,158 in a PrintShop file is 14 bytes into shape 2,
  // so the read runs on into shape 3. Offset 1,144 in a PrintMaster file gives the last 9 bytes of
  // shape 1, the 5 gap bytes and the first 558 bytes of shape 2.
  const Case cases[] = {
      {"PRINTSHOP 0", ShapeFormat::PrintShop, ShapeFormat::PrintShop, "0", 0},
      {"PRINTSHOP 1", ShapeFormat::PrintShop, ShapeFormat::PrintShop, "1", 572},
      {"PRINTMASTER 0", ShapeFormat::PrintMaster, ShapeFormat::PrintMaster, "0", 4},
      {"PRINTMASTER 1", ShapeFormat::PrintMaster, ShapeFormat::PrintMaster, "1", 581},
      {"007", ShapeFormat::PrintShop, ShapeFormat::PrintShop, "007", 7 * 572},
      {"07", ShapeFormat::PrintShop, ShapeFormat::PrintShop, "07", 7 * 572},
      {"7", ShapeFormat::PrintShop, ShapeFormat::PrintShop, "7", 7 * 572},
      {"PRINTSHOP file read as PRINTMASTER", ShapeFormat::PrintShop, ShapeFormat::PrintMaster, "2",
       2 * 577 + 4},
      {"PRINTMASTER file read as PRINTSHOP", ShapeFormat::PrintMaster, ShapeFormat::PrintShop, "2",
       2 * 572},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImportRun run(c.setting);
    // Eight shapes make number 7 the last one: it ends at 8 x 572 = 4,576, exactly the end of a
    // PrintShop file.
    const std::vector<uint8_t> file = Library(c.library, 8);
    run.machine.machine.drive().WriteFile("CLIP.LIB", file);
    // The name is typed in lower case though the file was written in upper case, and must still be
    // found.
    run.Run(std::string("\"clip.lib\" Enter \"") + c.number + "\" Enter");

    const HoldBuffer& hold = run.machine.app().hold;
    EXPECT_EQ(hold.Width(), kShapeWidthBytes);
    EXPECT_EQ(hold.Height(), kShapeHeightLines);
    EXPECT_EQ(hold.dotShift, 0);
    EXPECT_EQ(HeldRows(run.machine), BytesAt(file, c.offset));
    EXPECT_EQ(run.machine.machine.Bells(), 0u);
  }
}

TEST(ShapeImport, CanvasShowsTheShapeAloneWithThePenOnItsFirstDot) {
  ImportRun run(ShapeFormat::PrintShop);
  const std::vector<uint8_t> file = Library(ShapeFormat::PrintShop, 2);
  run.machine.machine.drive().WriteFile("CLIP.LIB", file);
  run.Run("\"CLIP.LIB\" Enter \"1\" Enter");

  for (int y = 0; y < kCanvasHeightLines; ++y) {
    for (int x = 0; x < kCanvasWidthDots; ++x) {
      bool ink = false;
      if (x < 88 && y < kShapeHeightLines) {
        ink = (ShapeByte(1, 11 * y + x / 8) & (0x80 >> (x % 8))) != 0;
      }
      // The shape's own first byte is 31 (0x1F), whose high bit is clear, so this ink can come
      // only from the pen. Dot (1, 0) is blank in the shape too, which proves the earlier stroke
      // is gone.
      if (x == 0 && y == 0) ink = true;  // the pen
      if (CanvasInk(run.machine, x, y) != ink) {
        ADD_FAILURE() << "canvas dot " << x << "," << y;
        // ADD_FAILURE does not stop the test, so this return keeps one wrong shape from reporting
        // thousands of dots.
        return;
      }
    }
  }
  EXPECT_EQ(run.machine.Prompt(kPromptRow1),
            "Draw with arrow keys. The [+] key toggles draw/erase.");
  EXPECT_EQ(run.machine.Prompt(kPromptRow2), "[F1] displays held image. [F2] reads symbol file.");
  EXPECT_EQ(run.machine.Prompt(kPromptRow3), "Press [ESC] to exit.");
}

TEST(ShapeImport, FinishingAnImportedShapeAddsTheBlankColumn) {
  ImportRun run(ShapeFormat::PrintShop);
  run.machine.machine.drive().WriteFile("CLIP.LIB", Library(ShapeFormat::PrintShop, 1));
  // The last Enter finishes the editor, so this run returns true and cannot go through
  // ImportRun::Run.
  run.machine.Type("F2 \"CLIP.LIB\" Enter \"0\" Enter Enter");
  EXPECT_TRUE(run.machine.Run([](App& app) { SymbolEditor(app, SymbolEditorMode::New); }));
  const HoldBuffer& hold = run.machine.app().hold;
  EXPECT_EQ(hold.Width(), kShapeWidthBytes + 1);
  EXPECT_EQ(hold.Height(), kShapeHeightLines);
  // ShapeByte(0, 0) is 0, so the 0x80 is the pen's dot, kept as part of the finished symbol.
  EXPECT_EQ(hold.Rows()[0], 0x80 | ShapeByte(0, 0));
  EXPECT_EQ(hold.Rows()[kShapeWidthBytes], 0);
}

// Two shapes take 1,144 bytes and shape 2 would start at 1,144, so there is not one byte to read.
// The question stays open with the hold buffer untouched.
TEST(ShapeImport, ShapeStartingAtTheEndIsTooHighAndIsAskedAgain) {
  ImportRun run(ShapeFormat::PrintShop);
  const std::vector<uint8_t> file = Library(ShapeFormat::PrintShop, 2);
  run.machine.machine.drive().WriteFile("CLIP.LIB", file);
  run.Run("\"CLIP.LIB\" Enter \"2\" Enter");

  EXPECT_TRUE(run.HoldUnchanged());
  EXPECT_EQ(run.machine.Prompt(kPromptRow1), "Enter the number of the shape you wish to load.");
  EXPECT_EQ(run.machine.Prompt(kPromptRow2), "->");
  EXPECT_EQ(run.machine.Prompt(kPromptRow3),
            "The number you have entered is too high, please reenter.");
  EXPECT_EQ(run.machine.machine.Bells(), 1u);

  ImportRun again(ShapeFormat::PrintShop);
  again.machine.machine.drive().WriteFile("CLIP.LIB", file);
  // The refused 999 does not end the import: the next answer loads shape 1, and the message gives
  // way to the editor's own prompt.
  again.Run("\"CLIP.LIB\" Enter \"999\" Enter \"1\" Enter");
  EXPECT_EQ(HeldRows(again.machine), BytesAt(file, 572));
  EXPECT_EQ(again.machine.Prompt(kPromptRow3), "Press [ESC] to exit.");
}

TEST(ShapeImport, ShapeCutShortByTheEndReplacesOnlyTheStartOfTheRows) {
  ImportRun run(ShapeFormat::PrintShop);
  std::vector<uint8_t> file = Library(ShapeFormat::PrintShop, 1);
  // Shape 1 starts at 572 in a file of 672 bytes, so 100 of its bytes exist and the other 472 keep
  // their former value. Even one readable byte is enough to avoid the too-high answer.
  file.insert(file.end(), 100, 0x3C);
  run.machine.machine.drive().WriteFile("CLIP.LIB", file);
  run.Run("\"CLIP.LIB\" Enter \"1\" Enter");

  std::vector<uint8_t> expected(kShapeBytes, kFormerByte);
  std::fill_n(expected.begin(), 100, 0x3C);
  EXPECT_EQ(HeldRows(run.machine), expected);
  EXPECT_EQ(run.machine.app().hold.Width(), kShapeWidthBytes);
  EXPECT_EQ(run.machine.machine.Bells(), 0u);
}

TEST(ShapeImport, NonDigitIsAskedAgainWithoutAMessage) {
  ImportRun run(ShapeFormat::PrintShop);
  const std::vector<uint8_t> file = Library(ShapeFormat::PrintShop, 3);
  run.machine.machine.drive().WriteFile("CLIP.LIB", file);
  // The answer is refused as a whole; its leading 1 is not taken as shape 1, which does exist
  // here.
  run.Run("\"CLIP.LIB\" Enter \"1a\" Enter");
  EXPECT_TRUE(run.HoldUnchanged());
  EXPECT_EQ(run.machine.Prompt(kPromptRow1), "Enter the number of the shape you wish to load.");
  EXPECT_EQ(run.machine.Prompt(kPromptRow2), "->");
  EXPECT_EQ(run.machine.machine.Bells(), 0u);

  ImportRun again(ShapeFormat::PrintShop);
  again.machine.machine.drive().WriteFile("CLIP.LIB", file);
  // A leading space is refused as well. Were it skipped, shape 1 would be loaded instead of shape
  // 2.
  again.Run("\"CLIP.LIB\" Enter \" 1\" Enter \"2\" Enter");
  EXPECT_EQ(HeldRows(again.machine), BytesAt(file, 2 * 572));
}

TEST(ShapeImport, EmptyAnswersAndMissingFilesEndWithNothingChanged) {
  const char* const answers[] = {
      "Enter",                         // no file name
      "Esc",                           // the same
      "\"none.lib\" Enter",            // no such file
      "\"..\\\\clip.lib\" Enter",      // above the drive's root
      "\"CLIP.LIB\" Enter Enter",      // no shape number
      "\"CLIP.LIB\" Enter \"5\" Esc",  // the same
  };
  for (const char* answer : answers) {
    SCOPED_TRACE(answer);
    ImportRun run(ShapeFormat::PrintShop);
    // With 8 shapes, number 5 is valid, so in the last case it is Esc alone that prevents the
    // load.
    run.machine.machine.drive().WriteFile("CLIP.LIB", Library(ShapeFormat::PrintShop, 8));
    run.Run(answer);
    EXPECT_TRUE(run.HoldUnchanged());
    // The canvas as it was: the pen's first two dots only, drawn again from (0, 0).
    EXPECT_TRUE(CanvasInk(run.machine, 1, 0));
    EXPECT_EQ(testing::CanvasInkCount(run.machine), 2);
    EXPECT_EQ(run.machine.Prompt(kPromptRow2), "[F1] displays held image. [F2] reads symbol file.");
    EXPECT_EQ(run.machine.Prompt(kPromptRow3), "Press [ESC] to exit.");
  }
}

TEST(ShapeImport, AlsoOfferedWhileEditingASymbol) {
  ImportRun run(ShapeFormat::PrintMaster);
  const std::vector<uint8_t> file = Library(ShapeFormat::PrintMaster, 2);
  run.machine.machine.drive().WriteFile("CLIP.LIB", file);
  // Edit mode changes what F1 offers, while F2 imports as in New mode: shape 1 is read from 4 +
  // 577 = 581.
  run.Run("\"CLIP.LIB\" Enter \"1\" Enter", SymbolEditorMode::Edit);
  EXPECT_EQ(HeldRows(run.machine), BytesAt(file, 581));
  EXPECT_EQ(run.machine.Prompt(kPromptRow2), "[F1] deletes symbol. [F2] reads symbol file.");
}

}  // namespace
}  // namespace vellomir
