// The template command from the main menu, driven by keys as a user making clip art would
// type them; each scenario ends by leaving the editor and checks the template file it saved,
// byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_machine.h"
#include "shell/text_field.h"
#include "support/menu_keys.h"
#include "symbol_machine.h"
#include "symbols/template_entries.h"

namespace vellomir {
namespace {

using testing::MenuKeys;
using testing::RunEnd;
using testing::SymbolMachine;
using testing::TemplateFile;

const std::string kOpenEditor = MenuKeys("Templates") + " ";
constexpr const char* kDefaultFile = "default.sym";

struct EditorScenario {
  explicit EditorScenario(const TemplateFile& start) : before(start) {
    machine.machine.drive().WriteFile(kDefaultFile, start.bytes);
  }
  // Start-up (which loads the drive's default template), the editor and the keys.
  void Run(const std::string& keys) {
    machine.Type(kOpenEditor + keys);
    EXPECT_EQ(machine.machine.RunMenu().end, RunEnd::Stopped);
  }
  TemplateFile Saved(const char* name = kDefaultFile) {
    return TemplateFile{machine.machine.drive().ReadFile(name)};
  }
  Template& Symbols() { return machine.Symbols(); }
  std::string Name() { return {Symbols().name.begin(), Symbols().name.end()}; }

  SymbolMachine machine;
  TemplateFile before;
};

// A template with one 2 x 8 symbol at the view's top-left corner, its dots 0x81.
TemplateFile OneSymbol() {
  TemplateFile file;
  const Symbol symbol{17, 16, 2, 8};
  file.Drawn(symbol).Entry(0, symbol);
  return file;
}

void ExpectSameFile(const TemplateFile& saved, const TemplateFile& expected) {
  ASSERT_EQ(saved.bytes.size(), static_cast<size_t>(kTemplateFileBytes));
  for (size_t i = 0; i < saved.bytes.size(); ++i) {
    if (saved.bytes[i] != expected.bytes[i]) {
      ADD_FAILURE() << "byte " << i << " is " << int{saved.bytes[i]} << ", expected "
                    << int{expected.bytes[i]};
      return;
    }
  }
}

TEST(TemplateEditorScenario, DrawnSymbolIsPlacedByCopyAndSavedInReadingOrder) {
  TemplateFile start = OneSymbol();
  start.PictureByte(1, 12) = 0xFF;  // under the new symbol's blank column: cleared
  EditorScenario scenario(start);
  // Pen at (0, 0) inked on entry, then (1, 0), (2, 0), (2, 1); finished 1 byte x 2 lines. The
  // placement starts at the top-left corner; ten bytes right and a line down.
  scenario.Run(
      "F3 Right Right Down Enter "
      "Right Right Right Right Right Right Right Right Right Right Down Enter Esc");

  TemplateFile expected = start;
  expected.PictureByte(1, 10) = 0xE0;
  expected.PictureByte(1, 11) = 0x00;
  expected.PictureByte(2, 10) = 0x20;
  expected.PictureByte(2, 11) = 0x00;
  expected.PictureByte(1, 12) = 0xFF;
  expected.Entry(1, {27, 17, 2, 2});
  ExpectSameFile(scenario.Saved(), expected);
  EXPECT_FALSE(scenario.Symbols().modified);
  EXPECT_TRUE(scenario.machine.ViewShowsPage());
  EXPECT_EQ(scenario.machine.Prompt(kPromptRow3), "");
}

TEST(TemplateEditorScenario, NeighbourUnderTheNewRectangleIsClearedBlankColumnIncluded) {
  TemplateFile start;
  start.Drawn({19, 16, 2, 2}, 0xFF).Entry(0, {19, 16, 2, 2});
  EditorScenario scenario(start);
  // A one-dot symbol (2 x 1 with its blank column) placed at column 18: its blank column
  // covers the neighbour's first byte on the first line.
  scenario.Run("F3 Enter Right Enter Esc");

  TemplateFile expected = start;
  expected.PictureByte(0, 1) = 0x80;
  expected.PictureByte(0, 2) = 0x00;
  // Sorted: same line, the new one's column 18 first.
  expected.Entry(0, {18, 16, 2, 1}).Entry(1, {19, 16, 2, 2});
  ExpectSameFile(scenario.Saved(), expected);
}

TEST(TemplateEditorScenario, NewSymbolInTheEndSlotKeepsAStaleEntryAfterItOutOfTheList) {
  // A hand-made file with something after its end marker: the new symbol takes the end
  // marker's slot, and the next slot becomes the end so the stale entry stays out.
  TemplateFile start;
  const Symbol a{30, 50, 2, 2};
  start.Drawn(a).Entry(0, a).Entry(2, {40, 40, 2, 2});
  EditorScenario scenario(start);
  scenario.Run("F3 Enter Enter Esc");

  TemplateFile expected = start;
  expected.PictureByte(0, 0) = 0x80;
  expected.Entry(0, {17, 16, 2, 1}).Entry(1, a).Entry(2, {kSymbolEndColumn, 40, 2, 2});
  ExpectSameFile(scenario.Saved(), expected);
  EXPECT_EQ(scenario.Symbols().entryCount, 2);
}

TEST(TemplateEditorScenario, EmptyCanvasGivesAOneByOneSymbolOfWidthTwo) {
  // The keypad's [+] erases the first dot; Ins does the same on keyboards without a keypad.
  // The main keyboard's + does not: the dot stays.
  struct Case {
    const char* toggle;
    uint8_t firstByte;
  };
  for (const Case& c : {Case{"KpPlus", 0x00}, Case{"Ins", 0x00}, Case{"\"+\"", 0x80}}) {
    SCOPED_TRACE(c.toggle);
    TemplateFile start;
    start.PictureByte(40, 0) = 0xAA;  // cleared by the placement's copy
    EditorScenario scenario(start);
    scenario.Run(std::string("F3 ") + c.toggle +
                 " Enter Down Down Down Down Down Down Down Down Down Down Down Down Down Down "
                 "Down Down Down Down Down Down Down Down Down Down Down Down Down Down Down "
                 "Down Down Down Down Down Down Down Down Down Down Down Enter Esc");
    TemplateFile expected = start;
    expected.PictureByte(40, 0) = c.firstByte;
    expected.Entry(0, {17, 56, 2, 1});
    ExpectSameFile(scenario.Saved(), expected);
  }
}

TEST(TemplateEditorScenario, EditingBlanksTheOldRectangleWithTheOverlappingNeighboursDots) {
  TemplateFile start;
  const Symbol a{17, 16, 1, 8}, b{17, 20, 2, 4};
  start.Drawn(a, 0x81).Drawn(b, 0x3C).Entry(0, a).Entry(1, b);
  EditorScenario scenario(start);
  // Pick the first symbol (its picture rows 4..7 hold b's dots), finish it unchanged and put
  // it two bytes further right.
  scenario.Run("F2 Enter Enter Right Right Enter Esc");

  TemplateFile expected;
  for (int y = 0; y < 8; ++y) {
    expected.PictureByte(y, 2) = y < 4 ? 0x81 : 0x3C;  // the edited symbol, as picked
  }
  for (int y = 4; y < 8; ++y) expected.PictureByte(y, 1) = 0x3C;  // b outside a's rectangle
  expected.Entry(0, {19, 16, 2, 8}).Entry(1, b);
  ExpectSameFile(scenario.Saved(), expected);
}

TEST(TemplateEditorScenario, DeletedSymbolIsGoneFromPictureAndIndexAfterTheSave) {
  TemplateFile start;
  const Symbol a{17, 16, 2, 4}, b{30, 40, 3, 5};
  start.Drawn(a).Drawn(b).Entry(0, a).Entry(1, b);
  EditorScenario scenario(start);
  scenario.Run("F2 Right Enter F1 Esc");

  TemplateFile expected;
  expected.Drawn(a).Entry(0, a).Entry(1, {kSymbolEndColumn, b.line, b.width, b.height});
  ExpectSameFile(scenario.Saved(), expected);
}

TEST(TemplateEditorScenario, AbortedEditLeavesTheTemplateAndItsFileAlone) {
  EditorScenario scenario(OneSymbol());
  scenario.Run("F2 Enter Right Right Esc Esc");
  EXPECT_FALSE(scenario.Symbols().modified);
  ExpectSameFile(scenario.Saved(), scenario.before);
}

TEST(TemplateEditorScenario, AbortedPlacementGoesBackToTheEditorWithTheDrawnSymbol) {
  // Create: dots (0,0) and (1,0) drawn, the placement given up; the canvas comes back with
  // them and (0,1) is added before the symbol is placed.
  EditorScenario created{TemplateFile{}};
  created.Run("F3 Right Enter Esc Down Enter Enter Esc");
  TemplateFile expected;
  expected.PictureByte(0, 0) = 0xC0;
  expected.PictureByte(1, 0) = 0x80;
  expected.Entry(0, {17, 16, 2, 2});
  ExpectSameFile(created.Saved(), expected);

  // Edit: a dot added to the picked symbol, the placement given up with a flip made in it;
  // the second round starts from the edited symbol as it was drawn, unflipped.
  TemplateFile start;
  start.PictureByte(0, 0) = 0x80;
  start.Entry(0, {17, 16, 1, 1});
  EditorScenario edited(start);
  edited.Run("F2 Enter Right Enter F1 Esc Enter Enter Esc");
  TemplateFile expectedEdit;
  expectedEdit.PictureByte(0, 0) = 0xC0;
  expectedEdit.Entry(0, {17, 16, 2, 1});
  ExpectSameFile(edited.Saved(), expectedEdit);
}

// Symbols whose picked image is larger than the canvas. A 32-byte symbol (31 bytes of ink and
// its blank column) with a neighbour placed into that blank column, as rectangles may overlap:
// the picked image, one byte wider, has the neighbour's ink in its byte 31, past the canvas.
// And a 4 x 80 entry, as an older version's scale-up made of a 2 x 40 symbol.
constexpr Symbol kWide{17, 16, 32, 2};
constexpr Symbol kNeighbour{48, 16, 2, 2};
constexpr Symbol kTall{17, 16, 4, 80};

TemplateFile WideWithNeighbour() {
  TemplateFile file;
  file.Drawn({17, 16, 31, 2}).Drawn({48, 16, 1, 2}, 0x3C);
  return file.Entry(0, kWide).Entry(1, kNeighbour);
}

TemplateFile Tall() {
  TemplateFile file;
  return file.Drawn({17, 16, 2, 80}).Entry(0, kTall);
}

// Whether dot (x, y) of the symbol's image, as the picker holds it, is ink.
bool PickedInk(TemplateFile& file, Symbol symbol, int x, int y) {
  if (x >= symbol.width * 8 || y >= symbol.height) return false;
  const uint8_t byte =
      file.PictureByte(symbol.line - kViewTopLine + y, symbol.column - kViewLeftColumn + x / 8);
  return (byte & (0x80 >> (x % 8))) != 0;
}

// The canvas's frame: the outline with corners at screen dots (251, 45) and (508, 114).
bool OnFrame(int x, int y) {
  const bool across = (y == 45 || y == 114) && x >= 251 && x <= 508;
  const bool down = (x == 251 || x == 508) && y >= 45 && y <= 114;
  return across || down;
}

TEST(TemplateEditorScenario, EditingAnImageLargerThanTheCanvasShowsWhatFitsOfIt) {
  struct Case {
    const char* name;
    TemplateFile start;
    Symbol picked;
  };
  for (Case c : {Case{"ink past byte 31", WideWithNeighbour(), kWide},
                 Case{"taller than 64 lines", Tall(), kTall}}) {
    SCOPED_TRACE(c.name);
    EditorScenario scenario(c.start);
    scenario.Run("F2 Enter");

    // The editor runs, in edit mode, with no message and no bell.
    EXPECT_EQ(scenario.machine.Prompt(kPromptRow1),
              "Draw with arrow keys. The [+] key toggles draw/erase.");
    EXPECT_EQ(scenario.machine.Prompt(kPromptRow2), "[F1] deletes symbol. [F2] reads symbol file.");
    EXPECT_EQ(scenario.machine.machine.Bells(), 0u);
    // The canvas shows the picked image clipped to its 248 x 64 dots (the pen's first dot is
    // ink already); the rest of the view is blank but for the frame.
    for (int y = kViewTopLine; y <= kViewBottomLine; ++y) {
      for (int x = kViewLeftColumn * 8; x < (kViewRightColumn + 1) * 8; ++x) {
        const int canvasX = x - testing::kCanvasLeftDot;
        const int canvasY = y - kCanvasTopLine;
        if (canvasX >= 0 && canvasX < kCanvasWidthDots && canvasY >= 0 &&
            canvasY < kCanvasHeightLines) {
          ASSERT_EQ(testing::CanvasInk(scenario.machine, canvasX, canvasY),
                    PickedInk(c.start, c.picked, canvasX, canvasY))
              << "canvas dot " << canvasX << ", " << canvasY;
        } else {
          ASSERT_EQ(scenario.machine.machine.Dot(x, y), OnFrame(x, y))
              << "screen dot " << x << ", " << y;
        }
      }
    }
  }
}

TEST(TemplateEditorScenario, ImageLargerThanTheCanvasCanBeFinishedOrDeleted) {
  struct Case {
    const char* name;
    TemplateFile start;
    const char* keys;
    TemplateFile expected;
  };
  // Finished unchanged: what the canvas showed, placed at the old place by copy; the whole old
  // rectangle was blanked first, the neighbour's ink inside it included.
  TemplateFile wideFinished;
  wideFinished.Drawn({17, 16, 31, 2}).Entry(0, kWide).Entry(1, kNeighbour);
  TemplateFile tallFinished;
  tallFinished.Drawn({17, 16, 2, 64}).Entry(0, {17, 16, 3, 64});
  // Deleted: the old rectangle blanked, the entry dropped by the save (its other bytes stay in
  // the slot of the end marker).
  TemplateFile wideDeleted;
  wideDeleted.Entry(0, kNeighbour).Entry(1, {kSymbolEndColumn, 16, 32, 2});
  TemplateFile tallDeleted;
  tallDeleted.Entry(0, {kSymbolEndColumn, 16, 4, 80});
  const Case cases[] = {
      {"ink past byte 31, finished", WideWithNeighbour(), "F2 Enter Enter Enter Esc", wideFinished},
      {"ink past byte 31, deleted", WideWithNeighbour(), "F2 Enter F1 Esc", wideDeleted},
      {"taller than 64 lines, finished", Tall(), "F2 Enter Enter Enter Esc", tallFinished},
      {"taller than 64 lines, deleted", Tall(), "F2 Enter F1 Esc", tallDeleted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorScenario scenario(c.start);
    scenario.Run(c.keys);
    ExpectSameFile(scenario.Saved(), c.expected);
    EXPECT_EQ(scenario.machine.machine.Bells(), 0u);
  }
}

TEST(TemplateEditorScenario, AfterTheOnlySymbolIsDeletedThePickerFindsNone) {
  TemplateFile start;
  start.Drawn({30, 30, 2, 2}).Entry(0, {30, 30, 2, 2});
  EditorScenario scenario(start);
  scenario.Run("F2 Enter F1 F2");
  EXPECT_EQ(scenario.machine.Prompt(kPromptRow1),
            "There are no symbols in this template to select from.");
  EXPECT_EQ(scenario.Symbols().entryCount, 1);  // the deleted entry keeps its slot
}

TEST(TemplateEditorScenario, GrownSymbolNearTheEdgesStartsPulledInsideTheView) {
  TemplateFile start;
  const Symbol corner{77, 140, 2, 4};
  start.Drawn(corner, 0x80).Entry(0, corner);
  EditorScenario scenario(start);
  // The picked 3-byte image on the canvas; the pen goes to (17, 10): 3 bytes x 11 lines, held
  // 4 bytes wide. From column 77, line 140 it starts at column 75, line 133, where Right and
  // Down do nothing.
  std::string keys = "F2 Enter ";
  for (int i = 0; i < 17; ++i) keys += "Right ";
  for (int i = 0; i < 10; ++i) keys += "Down ";
  scenario.Run(keys + "Enter Right Down Enter Esc");

  // Line 0: dots 0..17; lines 1..3 the old symbol's first dots; dot 17 down to line 10.
  TemplateFile expected;
  for (int y = 0; y < 11; ++y) {
    const uint8_t first = y == 0 ? 0xFF : (y < 4 ? 0x80 : 0x00);
    expected.PictureByte(133 - 16 + y, 75 - 17) = first;
    expected.PictureByte(133 - 16 + y, 76 - 17) = first;
    expected.PictureByte(133 - 16 + y, 77 - 17) = y == 0 ? 0xC0 : 0x40;
  }
  expected.Entry(0, {75, 133, 4, 11});
  ExpectSameFile(scenario.Saved(), expected);
}

TEST(TemplateEditorScenario, TransformWhilePlacingIsKeptInThePicture) {
  EditorScenario scenario{TemplateFile{}};
  // Dots (0, 0), (1, 0), (2, 0), (2, 1): held as 2 x 2. F1 mirrors it, blank column first;
  // F3 does nothing before a doubling; F2 doubles it to 4 x 4.
  scenario.Run("F3 Right Right Down Enter F1 F3 F2 Enter Esc");

  TemplateFile expected;
  // Flipped rows: 00 07 and 00 04; doubled: 00 00 00 3F and 00 00 00 30, each twice.
  const uint8_t rows[4][4] = {{0, 0, 0, 0x3F}, {0, 0, 0, 0x3F}, {0, 0, 0, 0x30}, {0, 0, 0, 0x30}};
  for (int y = 0; y < 4; ++y) {
    for (int k = 0; k < 4; ++k) expected.PictureByte(y, k) = rows[y][k];
  }
  expected.Entry(0, {17, 16, 4, 4});
  ExpectSameFile(scenario.Saved(), expected);
  EXPECT_EQ(scenario.machine.app().hold.scaleFactor, 1);
}

TEST(TemplateEditorScenario, DoublingPastTheSymbolLimitIsRefusedWithTheBell) {
  // A 1-byte by 40-line drawing, held 2 x 40: doubled it would be 4 x 80, taller than the
  // 64 lines a symbol may have. F2 rings and leaves it; it is placed as drawn.
  EditorScenario scenario{TemplateFile{}};
  scenario.Run("F3 " + testing::Repeated("Down", 39) + "Enter F2 Enter Esc");

  TemplateFile expected;
  for (int y = 0; y < 40; ++y) expected.PictureByte(y, 0) = 0x80;
  expected.Entry(0, {17, 16, 2, 40});
  ExpectSameFile(scenario.Saved(), expected);
  EXPECT_EQ(scenario.machine.machine.Bells(), 1u);
}

TEST(TemplateEditorScenario, FullIndexKeepsTheNewSymbolOnlyInTheHoldBuffer) {
  // 64 live entries, or 63 and a deleted one (which counts until the next save).
  for (const bool withDeleted : {false, true}) {
    SCOPED_TRACE(withDeleted ? "one deleted" : "all live");
    TemplateFile start;
    for (int slot = 0; slot < kTemplateSlots; ++slot) {
      const Symbol symbol{static_cast<uint8_t>(17 + slot % 8 * 2),
                          static_cast<uint8_t>(16 + slot / 8 * 2), 1, 1};
      start.Drawn(symbol, 0x18).Entry(slot, symbol);
    }
    if (withDeleted) start.Entry(5, {kSymbolDeletedColumn, 16, 1, 1});
    EditorScenario scenario(start);
    // Back on the template screen after the symbol is finished: Esc leaves the editor.
    scenario.Run("F3 Right Enter Esc");

    ExpectSameFile(scenario.Saved(), start);
    const HoldBuffer& hold = scenario.machine.app().hold;
    EXPECT_EQ(hold.Width(), 2);
    EXPECT_EQ(hold.Height(), 1);
    EXPECT_EQ(hold.Rows()[0], 0xC0);
    EXPECT_FALSE(scenario.Symbols().modified);
    EXPECT_EQ(scenario.Symbols().entryCount, kTemplateSlots);
  }
}

TEST(TemplateEditorScenario, NewTemplateWithEmptyAnswerGivesBackTheTemplateAsSaved) {
  EditorScenario scenario(OneSymbol());
  // A symbol drawn and placed, then F4 (which saves it first) and RETURN without a name.
  scenario.Run("F3 Enter Right Right Right Right Enter F4 Enter");

  TemplateFile expected = OneSymbol();
  expected.PictureByte(0, 4) = 0x80;
  expected.Entry(1, {21, 16, 2, 1});
  ExpectSameFile(scenario.Saved(), expected);
  const Template& symbols = scenario.Symbols();
  EXPECT_TRUE(std::equal(symbols.file.begin(), symbols.file.end(), expected.bytes.begin()));
  EXPECT_EQ(symbols.entryCount, 2);
  EXPECT_EQ(scenario.Name(), "default .sym");
  EXPECT_FALSE(symbols.modified);
}

TEST(TemplateEditorScenario, NewTemplateAsksAgainForAnExistingNameAndTakesAThreeLetterOne) {
  EditorScenario scenario(OneSymbol());
  const std::vector<uint8_t> other(kTemplateFileBytes, 0x5A);
  scenario.machine.machine.drive().WriteFile("OTHER.SYM", other);
  scenario.Run("F4 \"other\" Enter Space \"abc\" Enter Esc");

  EXPECT_EQ(scenario.machine.machine.drive().ReadFile("OTHER.SYM"), other);
  ExpectSameFile(scenario.Saved("abc.sym"), TemplateFile{});
  EXPECT_EQ(scenario.Name(), "abc     .sym");
  EXPECT_EQ(scenario.Symbols().entryCount, 0);
  ExpectSameFile(scenario.Saved(), OneSymbol());  // the old template as it was
}

TEST(TemplateEditorScenario, InvalidNewTemplateNamesAreRefusedAndAskedAgain) {
  // Typed as key-script tokens; an extended key (F2) types a character 0, which would end the
  // file name and leave a file "7" without an extension.
  for (const char* keys : {"\"a.b\"", "\"con\"", "\"a?b\"", "\"*\"", "\"x\\\\y\"", "\"c:abc\"",
                           "\"SUB/X\"", "\"7\" F2", "\"7\" Alt+Q \"x\""}) {
    SCOPED_TRACE(keys);
    EditorScenario scenario(OneSymbol());
    // A folder the file layer would write into, and C: is mapped: neither may take a template.
    std::filesystem::create_directory(scenario.machine.machine.drive() / "SUB");
    scenario.Run(std::string("F4 ") + keys + " Enter");
    EXPECT_FALSE(scenario.machine.machine.drive().Exists("SUB/X.SYM"));
    EXPECT_FALSE(scenario.machine.machine.drive().Exists("abc.sym"));
    EXPECT_FALSE(scenario.machine.machine.drive().Exists("7"));
    EXPECT_EQ(scenario.machine.Prompt(kPromptRow1),
              "I'm sorry, the template name you have entered is invalid.");
    EXPECT_EQ(scenario.machine.Prompt(kPromptRow2),
              "Press any key to reenter the new template name.");
    EXPECT_EQ(scenario.machine.machine.Bells(), 1u);
    EXPECT_EQ(scenario.Name(), "default .sym");
  }
  EditorScenario scenario(OneSymbol());
  scenario.Run("F4 \"a.b\" Enter Space \"good\" Enter Esc");
  EXPECT_EQ(scenario.Name(), "good    .sym");
  ExpectSameFile(scenario.Saved("good.sym"), TemplateFile{});
}

TEST(TemplateEditorScenario, FailedSaveKeepsTheEditedTemplateActive) {
  // F1 (load another) and F4 (new template) both save first; when that fails the edited
  // template stays, still marked as changed, and nothing is loaded or cleared.
  for (const char* key : {"F1", "F4"}) {
    SCOPED_TRACE(key);
    EditorScenario scenario(OneSymbol());
    scenario.machine.machine.drive().WriteFile("OTHER.SYM", TemplateFile{}.bytes);
    scenario.machine.platform().SetDiskSpaceForTesting(0);
    scenario.Run(std::string("F3 Enter Right Right Right Right Enter ") + key + " Space");

    const Template& symbols = scenario.Symbols();
    EXPECT_TRUE(symbols.modified);
    EXPECT_EQ(scenario.Name(), "default .sym");
    EXPECT_EQ(symbols.entryCount, 2);
    EXPECT_EQ(symbols.Entry(1), (Symbol{21, 16, 2, 1}));
    EXPECT_EQ(scenario.machine.Prompt(kPromptRow1),
              " [F1] - load a template        [F3] - create a symbol");
    ExpectSameFile(scenario.Saved(), OneSymbol());
  }
}

TEST(TemplateEditorScenario, LoadingAnotherTemplateSavesTheEditedOneAndShowsTheNewPicture) {
  EditorScenario scenario(OneSymbol());
  TemplateFile other;
  other.PictureByte(3, 3) = 0x42;
  scenario.machine.machine.drive().WriteFile("OTHER.SYM", other.bytes);
  // The picker lists DEFAULT and OTHER; Down takes the second.
  scenario.Run("F3 Enter Right Right Right Right Enter F1 Down Enter");

  TemplateFile expected = OneSymbol();
  expected.PictureByte(0, 4) = 0x80;
  expected.Entry(1, {21, 16, 2, 1});
  ExpectSameFile(scenario.Saved(), expected);
  EXPECT_EQ(scenario.Name(), "OTHER   .sym");
  EXPECT_EQ(scenario.machine.Screen(16 + 3, 17 + 3), 0x42);
  EXPECT_EQ(scenario.machine.Prompt(kPromptRow3), "Press [ESC] to exit.");
}

}  // namespace
}  // namespace vellomir
