// Cut, copy, paste and the dot editor from the main menu, typed as a user would: the held
// image, the saved page, the editor's cells and the cross-hair.
#include "tools/cut_paste.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "page/view.h"
#include "shell/screen.h"
#include "tool_machine.h"

namespace vellomir {
namespace {

using testing::Steps;
using testing::ToolMachine;

// The cross-hair starts at screen (376, 80): over page byte 30 (dot 240) of page line 64.
constexpr int kStartByte = 30;
constexpr int kStartLine = 64;
constexpr std::array<uint8_t, 7> kPicture = {0x81, 0x42, 0x24, 0x18, 0x24, 0x42, 0x81};

// Two Rights and a Down take a placement from the view's top-left to page byte 2, line 8.
constexpr const char* kPasteAtByte2Line8 = "F2 Right Right Down Enter";

// Prepared pages are shown, as the menu shows the page it comes back to.
void DrawPicture(App& app) {
  for (int k = 0; k < 7; ++k) app.page.Line(kStartLine + k)[kStartByte] = kPicture[k];
  app.page.Line(kStartLine)[kStartByte + 1] = 0xFF;  // beside the frame: stays
  RefreshView(app, Refresh::Plain);
}

// Every byte the view shows at the start, different from its neighbours.
uint8_t ViewPattern(int line, int byte) {
  return static_cast<uint8_t>(7 * byte + 3 * line + 1);
}
void FillView(App& app) {
  for (int line = 0; line < kViewHeightLines; ++line) {
    for (int k = 0; k < kViewWidthBytes; ++k) app.page.Line(line)[k] = ViewPattern(line, k);
  }
  RefreshView(app, Refresh::Plain);
}

const std::string kWholeViewFrame =
    Steps("Left", 30) + Steps("Up", 64) + "F1 " + Steps("Right", 61) + Steps("Down", 121);

TEST(CutPaste, EntryShowsTheChoicesAndTheCrossHair) {
  ToolMachine machine;
  machine.Run("Cut/Paste", "");
  EXPECT_EQ(machine.Prompt(19), " [F1] - Cut       [F2] - Paste           [F3] - Copy");
  EXPECT_EQ(machine.Prompt(20), " [F4] - Zoom");
  EXPECT_EQ(machine.Prompt(21), "[ESC] - Exit");
  EXPECT_TRUE(machine.machine.Dot(376, 16));
  EXPECT_TRUE(machine.machine.Dot(376, 143));
  EXPECT_TRUE(machine.machine.Dot(136, 80));
  EXPECT_TRUE(machine.machine.Dot(631, 80));
  EXPECT_FALSE(machine.machine.Dot(376, 80));  // the crossing is inverted twice
  EXPECT_FALSE(machine.machine.Dot(384, 16));
}

TEST(CutPaste, CutOfTheStartFrameHoldsOneByteAndThePadAndClearsEightBySeven) {
  ToolMachine machine;
  machine.RunAndSave("Cut/Paste", std::string("F1 Enter ") + kPasteAtByte2Line8 + " Esc",
                     DrawPicture);
  const HoldBuffer& hold = machine.app().hold;
  EXPECT_EQ(hold.Width(), 2);
  EXPECT_EQ(hold.Height(), 7);
  const auto page = machine.SavedPage();
  auto expected = std::make_unique<PageBuffer>();
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(hold.Rows()[2 * k], kPicture[k]);
    EXPECT_EQ(hold.Rows()[2 * k + 1], 0);
    expected->Line(8 + k)[2] = kPicture[k];
  }
  expected->Line(kStartLine)[kStartByte + 1] = 0xFF;
  EXPECT_EQ(page->bytes, expected->bytes);
}

TEST(CutPaste, F3CopiesTheSameFrameWithoutClearing) {
  ToolMachine prompts;
  prompts.Run("Cut/Paste", "F3");
  EXPECT_EQ(prompts.Prompt(19), "Use arrow keys to enclose the area to copy from the page.");
  EXPECT_EQ(prompts.Prompt(20), "Press [RETURN] to copy.");
  EXPECT_EQ(prompts.Prompt(21), "Press [ESC] to abort.");

  ToolMachine machine;
  machine.RunAndSave("Cut/Paste", std::string("F3 Enter ") + kPasteAtByte2Line8 + " Esc",
                     DrawPicture);
  const auto page = machine.SavedPage();
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(page->Line(kStartLine + k)[kStartByte], kPicture[k]);
    EXPECT_EQ(page->Line(8 + k)[2], kPicture[k]);
  }
  EXPECT_EQ(machine.app().hold.Width(), 2);
}

TEST(CutPaste, TheWholeViewIsCutAndPastedBack) {
  ToolMachine cut;
  cut.Run("Cut/Paste", kWholeViewFrame + "Enter", FillView);
  const HoldBuffer& hold = cut.app().hold;
  ASSERT_EQ(hold.Width(), kViewWidthBytes + 1);
  ASSERT_EQ(hold.Height(), kViewHeightLines);
  for (int line = 0; line < kViewHeightLines; ++line) {
    for (int k = 0; k < kViewWidthBytes; ++k) {
      ASSERT_EQ(hold.Rows()[63 * line + k], ViewPattern(line, k)) << line << " " << k;
      ASSERT_EQ(cut.app().page.Line(line)[k], 0);
    }
    ASSERT_EQ(hold.Rows()[63 * line + 62], 0);
  }

  // Doubled or turned it would not fit: F2 and F5 are refused, and it drops unchanged.
  ToolMachine back;
  back.RunAndSave("Cut/Paste", kWholeViewFrame + "Enter F2 F2 F5 Enter Esc", FillView);
  const auto page = back.SavedPage();
  for (int line = 0; line < kPageHeightLines; ++line) {
    for (int k = 0; k < kPageWidthBytes; ++k) {
      const uint8_t want =
          line < kViewHeightLines && k < kViewWidthBytes ? ViewPattern(line, k) : 0;
      ASSERT_EQ(page->Line(line)[k], want) << line << " " << k;
    }
  }
}

TEST(CutPaste, TheFrameKeepsEightDotsAndTwoLinesAtLeast) {
  struct Case {
    std::string keys;
    int widthBytes;
    int heightLines;
  };
  const Case cases[] = {
      {"F1 Left Enter", 2, 7},
      {"F1 " + Steps("Up", 10) + "Enter", 2, 2},
      {"F1 Right Right Kp6 Down Kp2 Enter", 5, 9},
      {"F1 " + Steps("Right", 40) + Steps("Down", 90) + "Enter", 33, 64},  // to the view's edges
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ToolMachine machine;
    machine.Run("Cut/Paste", c.keys);
    EXPECT_EQ(machine.app().hold.Width(), c.widthBytes);
    EXPECT_EQ(machine.app().hold.Height(), c.heightLines);
  }
}

TEST(CutPaste, TheCrossHairIsBackAtItsStartAfterEachAction) {
  for (const char* keys : {"F1 Enter", "F1 Esc", "F2 Esc", "F2 Enter", "F4 Esc", "F3 Enter"}) {
    SCOPED_TRACE(keys);
    ToolMachine machine;
    machine.Run("Cut/Paste", std::string("Left Left Up Up ") + keys);
    EXPECT_TRUE(machine.machine.Dot(376, 16));
    EXPECT_FALSE(machine.machine.Dot(360, 16));
    EXPECT_TRUE(machine.machine.Dot(136, 80));
    EXPECT_FALSE(machine.machine.Dot(136, 78));
    EXPECT_EQ(machine.Prompt(19), " [F1] - Cut       [F2] - Paste           [F3] - Copy");
  }
}

// Type-ahead is discarded before every key read, in the command loop, the frame, the placement
// of a paste and the dot editor alike.
TEST(CutPaste, KeysTypedAheadDuringAStepAreDropped) {
  struct Case {
    const char* keys;
    int holdWidthBytes;
    int holdHeightLines;
    int toggledX;  // the dot the editor set on page line 64 (clear before), or -1
  };
  const Case cases[] = {
      {"Right !Right !Right F1 Enter", 2, 7, -1},              // one byte right of the start
      {"F1 Right !Right !Down Down !Down Enter", 3, 8, -1},    // one Right, one Down
      {"F4 Right !Right !Right Enter", 0, 0, 241},             // one cell right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ToolMachine machine;
    machine.Run("Cut/Paste", c.keys, DrawPicture);
    const App& app = machine.app();
    EXPECT_EQ(app.hold.Width(), c.holdWidthBytes);
    EXPECT_EQ(app.hold.Height(), c.holdHeightLines);
    if (c.toggledX >= 0) {
      EXPECT_TRUE(testing::IsLit(app.page, c.toggledX, kStartLine));
    }
  }
  // The placement of a paste: one byte right of the view's top-left corner.
  ToolMachine paste;
  paste.Run("Cut/Paste", "F1 Enter F2 Right !Right !Right Enter", DrawPicture);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(paste.app().page.Line(k)[1], kPicture[k]) << k;
  EXPECT_EQ(paste.app().page.Line(0)[2], 0);
}

TEST(CutPaste, TheCrossHairScrollsTheViewAtItsEdges) {
  ToolMachine machine;
  machine.Run("Cut/Paste", Steps("Right", 33) + Steps("Down", 60));
  EXPECT_EQ(machine.app().view.h, 2);
  EXPECT_EQ(machine.app().view.v, 8);
  // 57 Downs reach line 137; the 58th scrolls and takes the line 7 back, the rest move it.
  EXPECT_TRUE(machine.machine.Dot(624, 133));
  EXPECT_FALSE(machine.machine.Dot(624, 132));
}

TEST(DotEditor, ShowsCellsAndThePreviewAndTogglesADot) {
  ToolMachine machine;
  machine.Run("Cut/Paste", "F4 Right Right Down Enter", DrawPicture);
  const App& app = machine.app();
  // The dot (242, 65) was clear and is now set; the picture's own dots stay.
  EXPECT_EQ(app.page.Line(kStartLine + 1)[kStartByte], 0x42 | 0x20);
  const uint8_t kMark[] = {0x42, 0x24, 0x18, 0x24, 0x42};
  for (int line = 0; line < 5; ++line) {
    EXPECT_EQ(ScreenLineBytes(machine.machine.platform(), 23 + line)[19], 0x7E ^ kMark[line]);
    EXPECT_EQ(ScreenLineBytes(machine.machine.platform(), 17 + line)[17], 0x7E);  // (240, 64)
    EXPECT_EQ(ScreenLineBytes(machine.machine.platform(), 17 + line)[18], 0);     // (241, 64)
  }
  EXPECT_TRUE(machine.machine.Dot(72, 146));
  EXPECT_FALSE(machine.machine.Dot(73, 146));
  EXPECT_TRUE(machine.machine.Dot(73, 147));
  EXPECT_TRUE(machine.machine.Dot(74, 147));
  EXPECT_FALSE(machine.machine.Dot(75, 147));
  EXPECT_TRUE(machine.machine.Dot(134, 160));
  EXPECT_TRUE(machine.machine.Dot(135, 160));
  EXPECT_EQ(machine.Prompt(19), "Use arrow keys to select dot. [RETURN] toggles dot on/off.");
  EXPECT_EQ(machine.Prompt(20), "[ESC] exits.");
}

TEST(DotEditor, ADotToggledTwiceLeavesPageAndScreenAsTheyWere) {
  ToolMachine once;
  once.Run("Cut/Paste", "F4 Right Down", DrawPicture);
  const auto screen = once.machine.ScreenBytes();

  ToolMachine twice;
  twice.Run("Cut/Paste", "F4 Right Down Enter Enter", DrawPicture);
  EXPECT_EQ(twice.machine.ScreenBytes(), screen);

  ToolMachine saved;
  saved.RunAndSave("Cut/Paste", "F4 Right Down Enter Enter Esc Esc", DrawPicture);
  auto expected = std::make_unique<PageBuffer>();
  for (int k = 0; k < 7; ++k) expected->Line(kStartLine + k)[kStartByte] = kPicture[k];
  expected->Line(kStartLine)[kStartByte + 1] = 0xFF;
  EXPECT_EQ(saved.SavedPage()->bytes, expected->bytes);
  // ESC cleared the preview but kept its edge.
  EXPECT_FALSE(saved.machine.Dot(72, 146));
  EXPECT_TRUE(saved.machine.Dot(134, 146));
}

// The true-size picture has a place of its own under the menu: when the editor is left, the
// screen outside the view window is as it was before, frames and labels included.
TEST(DotEditor, LeavingItGivesBackTheMainScreenAroundTheView) {
  ToolMachine before;
  before.Run("Cut/Paste", "", DrawPicture);
  ToolMachine after;
  after.Run("Cut/Paste", "F4 Down Enter Esc", DrawPicture);
  const auto screenBefore = before.machine.ScreenBytes();
  const auto screenAfter = after.machine.ScreenBytes();
  for (int line = 0; line < kScreenHeightLines; ++line) {
    for (int column = 0; column < kScreenWidthBytes; ++column) {
      const bool inView = line >= kViewTopLine && line <= kViewBottomLine &&
                          column >= kViewLeftColumn && column <= kViewRightColumn;
      if (inView) continue;
      const size_t at = static_cast<size_t>(kScreenWidthBytes * line + column);
      ASSERT_EQ(screenAfter[at], screenBefore[at]) << "line " << line << ", byte " << column;
    }
  }
}

TEST(DotEditor, ZoomAtThePagesBottomRightIsClamped) {
  const auto corner = [](App& app) {
    app.view = {kViewMaxH, kViewMaxV};
    RefreshView(app, Refresh::Moved);
    app.page.Line(1067)[897 / 8] |= 0x80 >> (897 % 8);
    app.page.Line(1087)[958 / 8] |= 0x80 >> (958 % 8);
  };
  ToolMachine machine;
  machine.Run("Cut/Paste", Steps("Right", 31) + Steps("Down", 57) + "F4", corner);
  Platform& platform = machine.machine.platform();
  EXPECT_EQ(ScreenLineBytes(platform, 17)[17], 0x7E ^ 0x42);  // (897, 1067), under the cursor
  EXPECT_EQ(ScreenLineBytes(platform, 137)[78], 0x7E);        // (958, 1087)
  EXPECT_EQ(ScreenLineBytes(platform, 137)[77], 0);

  ToolMachine toggled;
  toggled.Run("Cut/Paste", Steps("Right", 31) + Steps("Down", 57) + "F4 Enter", corner);
  EXPECT_EQ(toggled.app().page.Line(1067)[897 / 8], 0);
}

TEST(DotEditor, TheWindowScrollsOneDotAtItsEdges) {
  // From the cross-hair's start the window's top-left is page dot (240, 64).
  ToolMachine machine;
  machine.Run("Cut/Paste", "F4 " + Steps("Down", 22) + Steps("Right", 63) + "Enter", DrawPicture);
  // The cursor went to cell (61, 20) and the window two dots right and two lines down: the
  // toggled dot is (240 + 2 + 61, 64 + 2 + 20).
  EXPECT_EQ(machine.app().page.Line(86)[303 / 8], 0x80 >> (303 % 8));
  // The picture's dot (247, 70) now shows in cell (5, 4).
  EXPECT_EQ(ScreenLineBytes(machine.machine.platform(), 17 + 24)[17 + 5], 0x7E);
}

// Past the window's bottom edge each Down moves it one page line, around line 400 as anywhere:
// the three marked page lines 419..421 (dots 240, 241, 242) move up a cell row each time, and
// RETURN toggles the dot of the window's last row.
TEST(DotEditor, EachDownPastTheBottomEdgeScrollsByOneLineAtLine400) {
  const auto marked = [](App& app) {
    app.view = {0, 320};  // the cross-hair's crossing is over page line 384
    for (int k = 0; k < 3; ++k) app.page.Line(419 + k)[30] = static_cast<uint8_t>(0x80 >> k);
    RefreshView(app, Refresh::Moved);
  };
  for (const int topLine : {399, 400, 401}) {
    SCOPED_TRACE(topLine);
    ToolMachine machine;
    machine.Run("Cut/Paste", "F4 " + Steps("Down", 20 + topLine - 384) + Steps("Right", 5) + "Enter",
                marked);
    Platform& platform = machine.machine.platform();
    for (int k = 0; k < 3; ++k) {
      const int row = 419 + k - topLine;
      if (row > 20) continue;
      for (int line = 0; line < 5; ++line) {
        EXPECT_EQ(ScreenLineBytes(platform, 17 + 6 * row + line)[17 + k], 0x7E) << k;
      }
      EXPECT_EQ(ScreenLineBytes(platform, 17 + 6 * row)[17 + k + 1], 0) << k;
    }
    EXPECT_EQ(machine.app().page.Line(topLine + 20)[30] & 0x04, 0x04);  // dot 245
  }
}

}  // namespace
}  // namespace vellomir
