// The symbol editor driven by keys: the inverted canvas and its frame, the pen and its trail,
// the wraps and diagonals, the draw/erase toggle, the held image on F1 and finishing with the
// extent of the ink.
#include "symbols/symbol_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_machine.h"

namespace vellomir {
namespace {

using testing::CanvasInk;
using testing::CanvasInkCount;
using testing::HeldRows;
using testing::Hold;
using testing::Repeated;
using testing::SymbolMachine;

// Scripts keys into a test machine, runs the editor on them and reads back the canvas, the prompts
// or the hold buffer. RunEditor stops in one of two ways: the editor returns by itself, or the
// keys run out while it waits for one. In the second case the result keeps its initial Aborted, so
// a caller that must tell the two apart passes `returned`. Many tests let the keys run out on
// purpose, since the canvas can then be examined as it stands in the middle of editing. Keys must
// be typed before the run.
SymbolEdit RunEditor(SymbolMachine& machine, SymbolEditorMode mode, bool* returned = nullptr) {
  SymbolEdit edit = SymbolEdit::Aborted;
  const bool done = machine.Run([&](App& app) { edit = SymbolEditor(app, mode); });
  if (returned != nullptr) *returned = done;
  return edit;
}

// The two axes wrap independently on a canvas of 248 x 64 dots: a step of (-1, -1) from (0, 5)
// would give (247, 4), while from (0, 0) both axes wrap, giving (247, 63).
TEST(MovePen, StepsOneDotAndWrapsAtEveryEdge) {
  struct Case {
    Pen from;
    int dx, dy;
    int x, y;
  };
  const Case cases[] = {
      {{0, 0}, -1, -1, 247, 63}, {{0, 5}, -1, 0, 247, 5}, {{247, 5}, 1, 0, 0, 5},
      {{9, 0}, 0, -1, 9, 63},    {{9, 63}, 0, 1, 9, 0},   {{247, 63}, 1, 1, 0, 0},
      {{10, 10}, 1, -1, 11, 9},
  };
  for (const Case& c : cases) {
    Pen pen = c.from;
    MovePen(pen, c.dx, c.dy);
    EXPECT_EQ(pen.xDots, c.x);
    EXPECT_EQ(pen.yLines, c.y);
  }
}

TEST(SymbolEditor, EntryFramesAndInvertsTheCanvasAndInksTheFirstDot) {
  SymbolMachine machine;
  ClearView(machine.platform());
  // Canvas dot (0, 0) is screen dot (256, 48), so this is canvas dot (5, 7). The editor must take
  // over ink already on the screen, which is why two dots are counted below: this one and the
  // pen's first.
  PlotScreenDot(machine.platform(), 256 + 5, 48 + 7, PlotMode::Set);  // the caller's ink
  RunEditor(machine, SymbolEditorMode::New);

  EXPECT_TRUE(CanvasInk(machine, 5, 7));
  EXPECT_TRUE(CanvasInk(machine, 0, 0));
  EXPECT_EQ(CanvasInkCount(machine), 2);
  // The frame's four corners and one dot along each side. It stands clear of the canvas, which
  // covers screen dots 256 to 503 across and 48 to 111 down.
  for (const auto& [x, y] : {std::pair{251, 45},
                             {508, 45},
                             {251, 114},
                             {508, 114},
                             {400, 45},
                             {251, 80},
                             {508, 80},
                             {400, 114}}) {
    EXPECT_TRUE(machine.machine.Dot(x, y)) << x << "," << y;
  }
  EXPECT_FALSE(machine.machine.Dot(252, 46));  // between the frame and the canvas
  EXPECT_FALSE(machine.machine.Dot(255, 80));
}

TEST(SymbolEditor, PromptsNameWhatF1DoesInEachMode) {
  for (const auto& [mode, row20] :
       {std::pair{SymbolEditorMode::New, "[F1] displays held image. [F2] reads symbol file."},
        std::pair{SymbolEditorMode::Edit, "[F1] deletes symbol. [F2] reads symbol file."}}) {
    SymbolMachine machine;
    RunEditor(machine, mode);
    EXPECT_EQ(machine.Prompt(kPromptRow1), "Draw with arrow keys. The [+] key toggles draw/erase.");
    EXPECT_EQ(machine.Prompt(kPromptRow2), row20);
    EXPECT_EQ(machine.Prompt(kPromptRow3), "Press [ESC] to exit.");
  }
}

// Each key makes one step from (0, 0). An exact count of two dots proves that the starting dot
// stays inked and that a wrap draws nothing between the two edges.
TEST(SymbolEditor, PenLeavesATrailAndWrapsAtTheEdges) {
  struct Case {
    const char* keys;
    int x, y;
  };
  const Case cases[] = {
      {"Home", 247, 63}, {"Left", 247, 0}, {"Up", 0, 63},   {"PgUp", 1, 63},
      {"End", 247, 1},   {"PgDn", 1, 1},   {"Right", 1, 0}, {"Down", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SymbolMachine machine;
    ClearView(machine.platform());
    machine.Type(c.keys);
    RunEditor(machine, SymbolEditorMode::New);
    EXPECT_TRUE(CanvasInk(machine, 0, 0));
    EXPECT_TRUE(CanvasInk(machine, c.x, c.y));
    EXPECT_EQ(CanvasInkCount(machine), 2);
  }
}

TEST(SymbolEditor, KeypadDigitsAndOtherKeysLeaveThePenWhereItIs) {
  SymbolMachine machine;
  ClearView(machine.platform());
  // The final Right shows where the pen was left. Had Kp6 moved it to (1, 0), Right would have
  // inked (2, 0) and the count would be higher.
  machine.Type("Kp6 Kp2 Kp3 \"x\" F5 F10 Right");
  RunEditor(machine, SymbolEditorMode::New);
  EXPECT_TRUE(CanvasInk(machine, 1, 0));
  EXPECT_EQ(CanvasInkCount(machine), 2);
}

TEST(SymbolEditor, ToggleErasesInTheNewModeAtOnceAndBackAgain) {
  SymbolMachine machine;
  ClearView(machine.platform());
  // Draw (0,0) and (1,0); erase (1,0) at the toggle and (0,0) on the way back; draw (0,0)
  // again at the second toggle (Ins, for keyboards without a keypad) and then (0,1).
  machine.Type("Right KpPlus Left");
  RunEditor(machine, SymbolEditorMode::New);
  EXPECT_EQ(CanvasInkCount(machine), 0);

  SymbolMachine other;
  ClearView(other.platform());
  // The same three keys again on a fresh machine, followed by the second toggle, so the first
  // machine's empty canvas is the state that Ins starts from.
  other.Type("Right KpPlus Left Ins Down");
  RunEditor(other, SymbolEditorMode::New);
  EXPECT_FALSE(CanvasInk(other, 1, 0));
  EXPECT_TRUE(CanvasInk(other, 0, 0));
  EXPECT_TRUE(CanvasInk(other, 0, 1));
  EXPECT_EQ(CanvasInkCount(other), 2);
}

TEST(SymbolEditor, FinishTakesTheInkFromTheTopLeftWithABlankColumn) {
  SymbolMachine machine;
  ClearView(machine.platform());
  // Only dot (20, 5) inked: blank lines above and blank bytes left of it are kept.
  machine.Type("KpPlus " + Repeated("Down", 5) + Repeated("Right", 20) + "KpPlus Enter");
  bool returned = false;
  EXPECT_EQ(RunEditor(machine, SymbolEditorMode::New, &returned), SymbolEdit::Finished);
  EXPECT_TRUE(returned);

  const HoldBuffer& hold = machine.app().hold;
  EXPECT_EQ(hold.Width(), 4);
  EXPECT_EQ(hold.Height(), 6);
  EXPECT_EQ(hold.dotShift, 0);
  std::vector<uint8_t> expected(4 * 6, 0);
  // Row 5, byte 2: dot 20 is the fifth dot of its byte (20 % 8 = 4), and 0x80 >> 4 is 0x08.
  expected[4 * 5 + 2] = 0x08;
  EXPECT_EQ(HeldRows(machine), expected);
  // The canvas is shown the right way round again.
  EXPECT_TRUE(machine.machine.Dot(256 + 20, 48 + 5));
  // The erased dot (0, 0) is blank in the drawing, so it would be lit if the canvas were still
  // inverted.
  EXPECT_FALSE(machine.machine.Dot(256, 48));
}

TEST(SymbolEditor, EscAbortsAndF1InEditModeAsksForTheDelete) {
  SymbolMachine machine;
  machine.Type("Esc");
  EXPECT_EQ(RunEditor(machine, SymbolEditorMode::New), SymbolEdit::Aborted);
  machine.Type("F1");
  EXPECT_EQ(RunEditor(machine, SymbolEditorMode::Edit), SymbolEdit::Delete);
}

TEST(SymbolEditor, F1ShowsTheHeldImageAndPutsThePenBackOnItsFirstDot) {
  SymbolMachine machine;
  ClearView(machine.platform());
  // An image of exactly the canvas's size, the largest that is accepted. The two bytes alternate
  // through all rows, and as a row has 31 bytes, an odd number, each row starts with the other
  // byte than the row above.
  Hold(machine, 31, 64, {0x00, 0x01});
  // A dot drawn before F1 goes; the pen starts again at (0, 0), in draw mode.
  machine.Type("Down Down KpPlus F1 Right");
  RunEditor(machine, SymbolEditorMode::New);
  EXPECT_FALSE(CanvasInk(machine, 0, 1));
  EXPECT_TRUE(CanvasInk(machine, 0, 0));
  EXPECT_TRUE(CanvasInk(machine, 1, 0));
  EXPECT_TRUE(CanvasInk(machine, 15, 0));  // byte 1 of row 0 is 0x01
  EXPECT_FALSE(CanvasInk(machine, 14, 0));
  EXPECT_TRUE(CanvasInk(machine, 247, 63));  // byte 30 of row 63: 64 x 31 = even, so 0x01
  // Half of the 1984 held bytes are 0x01, one dot each, which makes 992. The pen adds (0, 0) and
  // (1, 0), which the image leaves blank.
  EXPECT_EQ(CanvasInkCount(machine), 31 * 64 / 2 + 2);
}

TEST(SymbolEditor, F1RefusesAHeldImageLargerThanTheCanvas) {
  // Each size is over the limit in one direction only: 32 bytes are 256 dots against 248, and 65
  // lines stand against 64. The keys run out at the message, so it is still on the prompt rows
  // when they are read.
  for (const auto& [width, height] : {std::pair{32, 1}, std::pair{1, 65}}) {
    SymbolMachine machine;
    ClearView(machine.platform());
    Hold(machine, width, height, {0xFF});
    machine.Type("Right F1");
    RunEditor(machine, SymbolEditorMode::New);
    EXPECT_EQ(machine.Prompt(kPromptRow1), "");
    EXPECT_EQ(machine.Prompt(kPromptRow2),
              "The image in hold is too large. Press any key to continue.");
    EXPECT_EQ(machine.Prompt(kPromptRow3), "");
    EXPECT_EQ(machine.machine.Bells(), 1u);
  }
}

TEST(SymbolEditor, AfterTheTooLargeMessageThePromptsCanvasAndPenAreAsBefore) {
  SymbolMachine machine;
  ClearView(machine.platform());
  Hold(machine, 40, 2, {0xFF});
  SymbolEdit edit = SymbolEdit::Aborted;
  // Space only answers the message. The second Right must then continue from (1, 0) in draw mode,
  // and Enter replaces the oversized held image with the drawing.
  machine.Type("Right F1 Space Right Enter");
  EXPECT_TRUE(machine.Run([&](App& app) { edit = SymbolEditor(app, SymbolEditorMode::New); }));
  EXPECT_EQ(edit, SymbolEdit::Finished);
  EXPECT_EQ(machine.Prompt(kPromptRow1), "Draw with arrow keys. The [+] key toggles draw/erase.");
  EXPECT_EQ(machine.Prompt(kPromptRow3), "Press [ESC] to exit.");
  // Dots 0, 1 and 2 of line 0: the pen went on from (1, 0).
  std::vector<uint8_t> expected = {0xE0, 0x00};
  EXPECT_EQ(HeldRows(machine), expected);
}

}  // namespace
}  // namespace vellomir
