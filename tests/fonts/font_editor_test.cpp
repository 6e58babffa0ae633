// The font editor driven by keys as a user would: creating fonts, scrolling tall glyphs,
// the editing keys, advances, and when the font is written.
#include "fonts/font_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "font_machine.h"
#include "fonts/font_layout.h"
#include "tools/text_tool.h"

namespace vellomir {
namespace {

using testing::FontBytes;
using testing::FontMachine;
using testing::ScreenRegion;

// Writes `font` as NAME.CHR, the only font on the drive, so that F1 then RETURN chooses it.
void PutFont(FontMachine& machine, const std::string& name, const FontBytes& font) {
  machine.machine.drive().WriteFile(name, font.bytes);
}

// A view of the file's bytes, which must outlive it.
FontView SavedFont(const std::vector<uint8_t>& file) {
  EXPECT_GE(file.size(), 7u);
  return FontView(file.data());
}

// The glyph's first byte of each row.
std::vector<int> FirstBytes(const std::vector<uint8_t>& file, int code) {
  const FontView font = SavedFont(file);
  std::vector<int> rows;
  rows.reserve(static_cast<size_t>(font.VSize()));
  for (int r = 0; r < font.VSize(); ++r) rows.push_back(font.GlyphRows(code)[kGlyphRowBytes * r]);
  return rows;
}

TEST(FontEditor, FirstMenuPromptsAndEscEnds) {
  FontMachine machine;
  EXPECT_FALSE(machine.Run(FontEditorCommand));
  EXPECT_EQ(machine.Prompt(kPromptRow1), "Press [F1] to edit an existing Font file.");
  EXPECT_EQ(machine.Prompt(kPromptRow2), "Press [F2] to create a new Font file.");
  EXPECT_EQ(machine.Prompt(kPromptRow3), "Press [ESC] to exit.");
  machine.Type("F7 \"x\" Esc");
  EXPECT_TRUE(machine.Run(FontEditorCommand));
  EXPECT_EQ(machine.Prompt(kPromptRow3), "");
}

TEST(FontEditor, F1WithoutFontFilesSaysSoAndComesBackToTheFirstMenu) {
  FontMachine machine;
  machine.Type("F1 Space");
  EXPECT_FALSE(machine.Run(FontEditorCommand));
  EXPECT_EQ(machine.Prompt(kPromptRow1), "Press [F1] to edit an existing Font file.");
  EXPECT_EQ(machine.machine.Bells(), 1u);
  EXPECT_EQ(machine.FontName(), "default .chr");
}

// The file picker's box is gone when the first menu comes back: the view shows the page.
TEST(FontEditor, F1GivenUpOrRefusedShowsThePageAgainAtTheFirstMenu) {
  constexpr long kShortBytes = 100;
  struct Case {
    const char* keys;
    const char* why;
  };
  const Case cases[] = {
      {"F1 Esc", "picker left with ESC"},
      {"F1 Down Enter Space", "a font shorter than its sizes say, refused"},
  };
  for (const Case& c : cases) {
    FontMachine machine;
    const FontBytes font(6, 8);
    PutFont(machine, "GOOD.CHR", font);
    machine.machine.drive().WriteFile(
        "SHORT.CHR", std::vector<uint8_t>(font.bytes.begin(), font.bytes.begin() + kShortBytes));
    // A page with a different byte everywhere in the view.
    std::vector<uint8_t> shown;
    for (int line = 0; line < kViewHeightLines; ++line) {
      for (int k = 0; k < kViewWidthBytes; ++k) {
        machine.app().page.Line(line)[k] = static_cast<uint8_t>(5 * k + 3 * line + 1);
        shown.push_back(machine.app().page.Line(line)[k]);
      }
    }
    machine.Type(c.keys);
    EXPECT_FALSE(machine.Run(FontEditorCommand)) << c.why;
    EXPECT_EQ(machine.Prompt(kPromptRow1), "Press [F1] to edit an existing Font file.") << c.why;
    const ScreenRegion view{kViewLeftColumn, kViewTopLine, kViewWidthBytes, kViewHeightLines};
    EXPECT_TRUE(machine.machine.ScreenBytes(view) == shown) << c.why;
    EXPECT_EQ(machine.FontName(), "default .chr") << c.why;
  }
}

TEST(FontEditor, NewSmallFontIsA3902ByteFileAndTheTextToolSetsItsBlankGlyphs6DotsApart) {
  FontMachine machine;
  machine.Type("F2 \"SMALL\" Enter \"6\" Enter \"8\" Enter");
  ASSERT_TRUE(machine.Run(FontEditorCommand));
  EXPECT_EQ(machine.FontFile("SMALL.chr"), FontBytes(6, 8).bytes);
  EXPECT_EQ(machine.FontName(), "SMALL   .chr");

  machine.app().page.bytes.fill(0xFF);
  machine.Type("\"AB\" Esc");
  ASSERT_TRUE(machine.Run(TextToolCommand));
  for (int y = 0; y < 10; ++y) {
    const uint8_t* line = machine.app().page.Line(y);
    // Two blank cells of 6 dots: dots 0..11 clear on lines 0..7, the rest untouched.
    EXPECT_EQ(line[0], y < 8 ? 0x00 : 0xFF) << y;
    EXPECT_EQ(line[1], y < 8 ? 0x0F : 0xFF) << y;
    EXPECT_EQ(line[2], 0xFF) << y;
  }
}

TEST(FontEditor, CreatingAsksAgainForATakenNameAnInvalidNameAndSizesOutside1To40) {
  FontMachine machine;
  PutFont(machine, "TAKEN.CHR", FontBytes(6, 8));
  machine.Type("F2 \"taken\" Enter");
  EXPECT_FALSE(machine.Run(FontEditorCommand));
  EXPECT_EQ(machine.Prompt(kPromptRow2),
            "A font file by that name already exists, please reenter.");
  EXPECT_EQ(machine.Prompt(kPromptRow1), "Enter the name of the font file you wish to create >");
  EXPECT_EQ(machine.machine.Bells(), 1u);

  for (const char* name : {"A*B", "con", "LPT1", "A.B"}) {
    machine.Type(std::string("F2 \"") + name + "\" Enter");
    EXPECT_FALSE(machine.Run(FontEditorCommand)) << name;
    EXPECT_EQ(machine.Prompt(kPromptRow2), "That name cannot be a file name, please reenter.")
        << name;
    EXPECT_EQ(machine.Prompt(kPromptRow1), "Enter the name of the font file you wish to create >");
  }

  machine.Type("F2 \"NEW\" Enter \"0\" Enter \"41\" Enter \"x\" Enter Enter \"40\" Enter");
  EXPECT_FALSE(machine.Run(FontEditorCommand));
  EXPECT_EQ(machine.Prompt(kPromptRow1), "Please enter the vertical size of the new font file   >");
  EXPECT_EQ(machine.Prompt(kPromptRow2), "");

  machine.Type("F2 \"NEW\" Enter \"40\" Enter \"1\" Enter");
  EXPECT_TRUE(machine.Run(FontEditorCommand));
  EXPECT_EQ(machine.FontFile("NEW.chr"), FontBytes(40, 1).bytes);

  machine.Type("F2 Enter");  // nothing typed: the command ends
  EXPECT_TRUE(machine.Run(FontEditorCommand));
}

TEST(FontEditor, EditScreenShowsTheLabelsTheGridAndTheGlyph) {
  FontMachine machine;
  FontBytes font(6, 8);
  font.Row('A', 0)[0] = 0x80;
  font.Advance(' ', 7).Advance('A', 123);
  PutFont(machine, "SMALL.CHR", font);
  machine.Type("F1 Enter");
  EXPECT_FALSE(machine.Run(FontEditorCommand));
  EXPECT_EQ(machine.machine.Text(6, 18, 18), "   FILE = SMALL   ");
  EXPECT_EQ(machine.machine.Text(7, 18, 12), " H SIZE = 06");
  EXPECT_EQ(machine.machine.Text(8, 18, 12), " V SIZE = 08");
  EXPECT_EQ(machine.machine.Text(9, 18, 13), "ADVANCE = 07 ");
  EXPECT_EQ(machine.machine.Text(10, 18, 10), "CHARACTER ");
  EXPECT_EQ(machine.Prompt(kPromptRow2), "Enter the character to map or [RETURN] to exit.");
  // The grid's top line from x 304 to 352, its left side down to line 17 + 40.
  EXPECT_EQ(machine.Screen(17, 38), 0xFF);
  EXPECT_EQ(machine.Screen(17, 44), 0x80);
  EXPECT_EQ(machine.Screen(57, 38), 0xFF);
  EXPECT_EQ(machine.Screen(58, 38), 0x00);

  machine.Type("F1 Enter \"A\"");
  EXPECT_FALSE(machine.Run(FontEditorCommand));
  EXPECT_EQ(machine.machine.Text(9, 18, 13), "ADVANCE = 99+");
  EXPECT_EQ(machine.Prompt(kPromptRow1), "[F1] - Copy    [F3] - Scroll left    [F5] - Scroll up");
  EXPECT_EQ(machine.Screen(80, 28), 0x80);  // actual size
  // The set dot under the cursor at (1, 1), the clear dot beside it.
  EXPECT_EQ(machine.Screen(18, 38), 190 ^ 99);
  EXPECT_EQ(machine.Screen(19, 38), 190 ^ 28);
  EXPECT_EQ(machine.Screen(18, 39), 128);
}

TEST(FontEditor, ThirtyRowFontScrollsOnDownAndJumpsBetweenItsFirstAndLastRows) {
  FontMachine machine;
  PutFont(machine, "TALL.CHR", FontBytes(8, 30));
  // Down 29 times reaches glyph row 29 (the grid scrolled by 5), RETURN sets it; Down jumps
  // to row 0; Up from the top jumps to row 29 on grid row 25, Up again is row 28.
  std::string keys = "F1 Enter \"A\"";
  for (int i = 0; i < 29; ++i) keys += " Down";
  keys += " Enter Down Enter Up Up Enter";
  machine.Type(keys);
  EXPECT_FALSE(machine.Run(FontEditorCommand));
  // The cursor on grid row 24 (line 5 x 24 + 13) over a set dot.
  EXPECT_EQ(machine.Screen(5 * 24 + 13, 38), 190 ^ 99);

  machine.Type("F1 Enter \"A\"");
  for (int i = 0; i < 29; ++i) machine.Type("Down");
  machine.Type("Enter Down Enter Up Up Enter Esc Enter Enter");
  ASSERT_TRUE(machine.Run(FontEditorCommand));
  std::vector<int> expected(30, 0);
  expected[0] = expected[28] = expected[29] = 0x80;
  EXPECT_EQ(FirstBytes(machine.FontFile("TALL.CHR"), 'A'), expected);
}

TEST(FontEditor, RightAndLeftWrapAtHSize6) {
  FontMachine machine;
  PutFont(machine, "SMALL.CHR", FontBytes(6, 8));
  machine.Type("F1 Enter \"A\" Left Enter Right Enter Esc Enter Enter");
  ASSERT_TRUE(machine.Run(FontEditorCommand));
  EXPECT_EQ(FirstBytes(machine.FontFile("SMALL.CHR"), 'A')[0], 0x84);  // columns 6 and 1
}

TEST(FontEditor, ScrollLeftAndRightOnTheLeftmostDotAndScrollUpDownWithVSize1) {
  FontMachine machine;
  PutFont(machine, "SMALL.CHR", FontBytes(6, 8));
  machine.Type(
      "F1 Enter \"A\" Enter F3 Esc Enter"  // A: 128 then F3 gives 4
      " \"B\" Enter F3 F4 Esc Enter"       // B: back to 128
      " \"C\" Enter F5 Esc Enter"          // C: row 0 up to row 7
      " Enter");
  ASSERT_TRUE(machine.Run(FontEditorCommand));
  const std::vector<uint8_t> file = machine.FontFile("SMALL.CHR");
  EXPECT_EQ(FirstBytes(file, 'A'), (std::vector<int>{4, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(FirstBytes(file, 'B'), (std::vector<int>{128, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(FirstBytes(file, 'C'), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 128}));

  FontMachine line;
  PutFont(line, "LINE.CHR", FontBytes(6, 1));
  line.Type("F1 Enter \"A\" Enter F5 F6 F5 Down Up Enter Esc Enter Enter");
  ASSERT_TRUE(line.Run(FontEditorCommand));
  EXPECT_EQ(FirstBytes(line.FontFile("LINE.CHR"), 'A'), (std::vector<int>{0}));
}

TEST(FontEditor, AdvancesOf5And12AndReturnKeepingTheShownValue) {
  FontMachine machine;
  PutFont(machine, "SMALL.CHR", FontBytes(6, 8));
  machine.Type(
      "F1 Enter \"A\" Esc \"5\" Enter \"B\" Esc \"12\" Enter \"C\" Esc Enter"
      " \"D\" Esc \"x\" Enter \"9\" Enter Enter");
  ASSERT_TRUE(machine.Run(FontEditorCommand));
  const std::vector<uint8_t> file = machine.FontFile("SMALL.CHR");
  const FontView saved = SavedFont(file);
  EXPECT_EQ(saved.Advance('A'), 5);
  EXPECT_EQ(saved.Advance('B'), 12);
  EXPECT_EQ(saved.Advance('C'), 6);
  EXPECT_EQ(saved.Advance('D'), 9);  // "x" asked again
}

// An advance of 100 or more shows as "99+": digits kept with Right are not its value.
TEST(FontEditor, AnAdvanceShownAs99PlusStaysUnlessADigitIsTyped) {
  struct Case {
    int advance;
    const char* keys;  // at the advance prompt
    int saved;
  };
  const Case cases[] = {
      {123, "Enter", 123},
      {123, "Esc", 123},
      {123, "Right Enter", 123},
      {123, "Right Right Enter", 123},
      {123, "Right Right Backspace Enter", 123},
      {123, "Right \"5\" Enter", 95},
      {123, "\"7\" Enter", 7},
      {123, "\"42\" Enter", 42},
      {123, "\"x\" Enter Enter", 123},  // asked again, then kept
      {57, "Right Enter", 5},           // below 100 the kept digit is the one shown
      {57, "Right Right Enter", 57},
  };
  for (const Case& c : cases) {
    FontMachine machine;
    FontBytes font(6, 8);
    font.Advance('A', c.advance);
    PutFont(machine, "SMALL.CHR", font);
    machine.Type(std::string("F1 Enter \"A\" Esc ") + c.keys + " Enter");
    ASSERT_TRUE(machine.Run(FontEditorCommand)) << c.advance << ": " << c.keys;
    const std::vector<uint8_t> file = machine.FontFile("SMALL.CHR");
    EXPECT_EQ(SavedFont(file).Advance('A'), c.saved) << c.advance << ": " << c.keys;
  }
}

TEST(FontEditor, CopyTakesTheGlyphAsLastFinishedAndClearKeepsTheAdvance) {
  FontMachine machine;
  FontBytes font(6, 8);
  font.Row('Z', 2)[0] = 0x30;
  font.Advance('Z', 3);
  PutFont(machine, "SMALL.CHR", font);
  machine.Type(
      "F1 Enter \"A\" F1 \"Z\" Esc Enter"                // A becomes Z, advance 3
      " \"Z\" Enter F1 \"Z\" Esc Enter"                  // the toggle is thrown away
      " \"Q\" Enter Esc \"7\" Enter \"Q\" F2 Esc Enter"  // cleared, advance 7 stays
      " Enter");
  ASSERT_TRUE(machine.Run(FontEditorCommand));
  const std::vector<uint8_t> file = machine.FontFile("SMALL.CHR");
  EXPECT_EQ(FirstBytes(file, 'A'), (std::vector<int>{0, 0, 0x30, 0, 0, 0, 0, 0}));
  EXPECT_EQ(SavedFont(file).Advance('A'), 3);
  EXPECT_EQ(FirstBytes(file, 'Z'), (std::vector<int>{0, 0, 0x30, 0, 0, 0, 0, 0}));
  EXPECT_EQ(FirstBytes(file, 'Q'), std::vector<int>(8, 0));
  EXPECT_EQ(SavedFont(file).Advance('Q'), 7);
}

TEST(FontEditor, LeavingAfterOnlyLookingWritesNoFile) {
  FontMachine machine;
  PutFont(machine, "SMALL.CHR", FontBytes(6, 8));
  machine.platform().SetDiskSpaceForTesting(0);  // any write would fail and say so
  machine.Type("F1 Enter \"A\" Down Right Esc Enter \"B\" Esc Enter Enter");
  ASSERT_TRUE(machine.Run(FontEditorCommand));
  EXPECT_EQ(machine.machine.Bells(), 0u);
  EXPECT_EQ(machine.FontFile("SMALL.CHR"), FontBytes(6, 8).bytes);
}

TEST(FontEditor, AFailedSaveIsReportedKeepsTheChangeToTryAgainAndLeavesTheOldFile) {
  FontMachine machine;
  PutFont(machine, "SMALL.CHR", FontBytes(6, 8));
  machine.platform().SetDiskSpaceForTesting(0);
  machine.Type("F1 Enter \"A\" Enter Esc Enter Enter");
  EXPECT_FALSE(machine.Run(FontEditorCommand));
  EXPECT_EQ(machine.Prompt(kPromptRow2), "The font file could not be saved.");
  EXPECT_EQ(machine.Prompt(kPromptRow3),
            "Press [ESC] to leave it unsaved, any other key to try again.");
  EXPECT_EQ(machine.machine.Bells(), 1u);

  // Another key tries again (still no room), ESC then leaves the font unsaved.
  machine.Type("F1 Enter \"A\" Enter Esc Enter Enter Space Esc");
  ASSERT_TRUE(machine.Run(FontEditorCommand));
  EXPECT_EQ(machine.machine.Bells(), 3u);
  EXPECT_EQ(machine.FontFile("SMALL.CHR"), FontBytes(6, 8).bytes);
}

}  // namespace
}  // namespace vellomir
