// PlaceHeldImage driven by keys: the floating image over the view, the drop by OR, the abort,
// scaling limits, clipping at the page's edges, rotation and an empty hold buffer.
#include "symbols/placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbol_machine.h"
#include "symbols/hold_transforms.h"

namespace vellomir {
namespace {

using testing::SymbolMachine;

// Holds a widthBytes x heightLines image of the given rows (repeated to fill it).
void Hold(SymbolMachine& machine, int widthBytes, int heightLines, std::vector<uint8_t> rows) {
  HoldBuffer& hold = machine.app().hold;
  hold.SetSize(static_cast<uint8_t>(widthBytes), static_cast<uint8_t>(heightLines));
  for (int i = 0; i < widthBytes * heightLines; ++i) hold.Rows()[i] = rows[i % rows.size()];
  hold.dotShift = 0;
}

std::vector<uint8_t> HeldRows(SymbolMachine& machine) {
  const HoldBuffer& hold = machine.app().hold;
  return {hold.Rows(), hold.Rows() + hold.Width() * hold.Height()};
}

// Ink all over the page in a pattern, and the view showing it.
void InkPage(SymbolMachine& machine) {
  for (int i = 0; i < kPageBytes; ++i) machine.app().page.bytes[i] = static_cast<uint8_t>(i % 251);
  RefreshView(machine.app(), Refresh::Moved);
}

std::string Repeated(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key + " ";
  return keys;
}

TEST(Placement, FloatsTheImageWithExclusiveOrAtTheViewsTopLeftCorner) {
  SymbolMachine machine;
  InkPage(machine);
  Hold(machine, 3, 2, {0xF0, 0x0F, 0x00});
  EXPECT_FALSE(machine.Run(PlaceHeldImage));
  EXPECT_EQ(machine.Prompt(kPromptRow1),
            "[F1] - Flip [F2] - Scale up [F3] - Scale down [F4] - Invert");
  EXPECT_EQ(machine.Prompt(kPromptRow2), "[F5] - Rotate  [RETURN] - Drop [ESC] - Abort placement");
  const PageBuffer& page = machine.app().page;
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(machine.Screen(16 + y, 17), page.Line(y)[0] ^ 0xF0);
    EXPECT_EQ(machine.Screen(16 + y, 18), page.Line(y)[1] ^ 0x0F);
    EXPECT_EQ(machine.Screen(16 + y, 19), page.Line(y)[2]);
  }
  EXPECT_EQ(machine.Screen(18, 17), page.Line(2)[0]);
}

TEST(Placement, DropOrsTheImageIntoThePageWhereItWasMoved) {
  SymbolMachine machine;
  ViewPosition& view = machine.app().view;
  view = {4, 16};
  PageBuffer& page = machine.app().page;
  page.Line(16 + 8)[4 + 1] = 0x01;  // under a blank dot of the image: stays
  page.Line(16 + 9)[4 + 2] = 0x10;
  RefreshView(machine.app(), Refresh::Moved);
  Hold(machine, 2, 2, {0xFF, 0x00, 0x81, 0x00});
  machine.Type("Kp6 Down Right Enter");  // one dot right, 8 lines down, a byte right

  Placement placement = Placement::Aborted;
  EXPECT_TRUE(machine.Run([&](App& app) { placement = PlaceHeldImage(app); }));
  EXPECT_EQ(placement, Placement::Dropped);
  EXPECT_EQ(page.Line(24)[5], 0x7F);
  EXPECT_EQ(page.Line(24)[6], 0x80);
  EXPECT_EQ(page.Line(25)[5], 0x40);
  EXPECT_EQ(page.Line(25)[6], 0x90);
  EXPECT_EQ(page.Line(24)[4], 0x00);
  EXPECT_EQ(page.Line(24)[7], 0x00);
  EXPECT_TRUE(machine.ViewShowsPage());
  // The hold buffer keeps the image as it was dropped.
  EXPECT_EQ(machine.app().hold.dotShift, 1);
  EXPECT_EQ(HeldRows(machine), (std::vector<uint8_t>{0x7F, 0x80, 0x40, 0x80}));
}

TEST(Placement, EscapeLeavesThePageAndKeepsTheTransformedImage) {
  SymbolMachine machine;
  InkPage(machine);
  const auto before = machine.app().page.bytes;
  Hold(machine, 2, 1, {0xC0, 0x00});
  machine.Type("F2 F1 Right Esc");
  Placement placement = Placement::Dropped;
  EXPECT_TRUE(machine.Run([&](App& app) { placement = PlaceHeldImage(app); }));
  EXPECT_EQ(placement, Placement::Aborted);
  EXPECT_EQ(machine.app().page.bytes, before);
  EXPECT_TRUE(machine.ViewShowsPage());
  EXPECT_EQ(machine.app().hold.scaleFactor, 1);
  // Doubled to 4 x 2 and flipped: the four ink dots at the right end of each row.
  EXPECT_EQ(HeldRows(machine), (std::vector<uint8_t>{0, 0, 0, 0x0F, 0, 0, 0, 0x0F}));
}

TEST(Placement, ScalesUpThreeTimesAtMostAndDownOnlyToUndo) {
  SymbolMachine machine;
  Hold(machine, 2, 3, {0xA5, 0x00, 0x3C, 0x00, 0x81, 0x00});
  const std::vector<uint8_t> original = HeldRows(machine);

  machine.Type("F3 F2 F2 F2 F2");
  EXPECT_FALSE(machine.Run(PlaceHeldImage));
  EXPECT_EQ(machine.app().hold.Width(), 16);
  EXPECT_EQ(machine.app().hold.Height(), 24);
  EXPECT_EQ(machine.app().hold.scaleFactor, 8);

  machine.Type("F3 F3 F3 F3 Enter");
  EXPECT_TRUE(machine.Run(PlaceHeldImage));
  EXPECT_EQ(HeldRows(machine), original);
  EXPECT_EQ(machine.app().hold.scaleFactor, 1);
}

// A 40 x 20 image moved as far right and down as it goes on the screen of a view at the page's
// bottom-right corner, then doubled to 80 x 40.
void PlaceLargeImageAtTheCorner(SymbolMachine& machine, const std::string& lastKeys) {
  machine.app().view = {kViewMaxH, kViewMaxV};
  RefreshView(machine.app(), Refresh::Moved);
  Hold(machine, 40, 20, {0xFF});
  machine.Type(Repeated("Right", 30) + Repeated("Down", 20) + "F2 " + lastKeys);
}

TEST(Placement, AFloatingImageIsClippedToTheViewWindow) {
  SymbolMachine machine;
  PlaceLargeImageAtTheCorner(machine, "");
  const auto screenBefore = machine.machine.ScreenBytes();
  EXPECT_FALSE(machine.Run(PlaceHeldImage));
  EXPECT_EQ(machine.app().view.h, kViewMaxH);
  EXPECT_EQ(machine.app().view.v, kViewMaxV);
  // Columns 39..78 of lines 120..143 are lit; outside the view only the prompts changed.
  const auto screen = machine.machine.ScreenBytes();
  for (int line = 0; line < kScreenHeightLines; ++line) {
    for (int column = 0; column < kScreenWidthBytes; ++column) {
      const bool inView = line >= 16 && line <= 143 && column >= 17 && column <= 78;
      const bool prompts = line >= 152 && line < 176;
      const size_t at = static_cast<size_t>(kScreenWidthBytes * line + column);
      if (inView) {
        const bool underImage = line >= 120 && column >= 39;
        ASSERT_EQ(screen[at], underImage ? 0xFF : 0x00) << line << ", " << column;
      } else if (!prompts) {
        ASSERT_EQ(screen[at], screenBefore[at]) << line << ", " << column;
      }
    }
  }
}

TEST(Placement, AStampIsClippedToThePage) {
  SymbolMachine machine;
  PlaceLargeImageAtTheCorner(machine, "Enter");
  EXPECT_TRUE(machine.Run(PlaceHeldImage));
  const PageBuffer& page = machine.app().page;
  // Page columns 80..119 of lines 1,064..1,087 and nowhere else.
  int inkedBytes = 0;
  for (int i = 0; i < kPageBytes; ++i) inkedBytes += page.bytes[i] != 0;
  EXPECT_EQ(inkedBytes, 40 * 24);
  EXPECT_EQ(page.Line(1064)[80], 0xFF);
  EXPECT_EQ(page.Line(kPageHeightLines - 1)[kPageWidthBytes - 1], 0xFF);
  EXPECT_EQ(page.Line(1063)[80], 0x00);
  EXPECT_EQ(page.Line(1064)[79], 0x00);
}

TEST(Placement, F5TurnsTheImageAQuarterClockwise) {
  SymbolMachine machine;
  // 2 x 3: ink along the left edge, the blank column on the right.
  Hold(machine, 2, 3, {0x80, 0x00});
  machine.Type("Kp6 F5 Enter");  // the dot shift is given up by the turn
  EXPECT_TRUE(machine.Run(PlaceHeldImage));
  const HoldBuffer& hold = machine.app().hold;
  // The content's 3 lines became a byte of dots, its byte 8 lines; the blank column follows.
  EXPECT_EQ(hold.Width(), 2);
  EXPECT_EQ(hold.Height(), 8);
  EXPECT_EQ(hold.dotShift, 0);
  // The shifted left edge became the second row.
  EXPECT_EQ(HeldRows(machine),
            (std::vector<uint8_t>{0, 0, 0xE0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(machine.app().page.Line(1)[0], 0xE0);
  EXPECT_EQ(machine.app().page.Line(0)[0], 0x00);
}

// Four turns in a row give the image back; a key between two turns starts a new run, whose
// turns take the rounding dots of the last one for content.
TEST(Placement, FourF5sInARowGiveBackTheImage) {
  struct Case {
    const char* keys;
    int heightLines;
  };
  const Case cases[] = {{"F5 F5 F5 F5 Esc", 3}, {"F5 F6 F5 F5 F5 Esc", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SymbolMachine machine;
    Hold(machine, 2, 3, {0xC1, 0x00, 0x3F, 0x00, 0x80, 0x00});
    const std::vector<uint8_t> before = HeldRows(machine);
    machine.Type(c.keys);
    EXPECT_TRUE(machine.Run(PlaceHeldImage));
    EXPECT_EQ(machine.app().hold.Width(), 2);
    EXPECT_EQ(machine.app().hold.Height(), c.heightLines);
    std::vector<uint8_t> expected = before;
    expected.resize(2 * c.heightLines, 0);
    if (c.heightLines == 8) {
      // The second turn took the first one's 5 rounding dots for content, 5 blank rows at
      // the bottom of the upside-down image; two more turns put them above the image.
      expected.assign(10, 0);
      expected.insert(expected.end(), before.begin(), before.end());
    }
    EXPECT_EQ(HeldRows(machine), expected);
  }
}

TEST(Placement, PushingAgainstTheViewsEdgesScrollsIt) {
  SymbolMachine machine;
  InkPage(machine);
  machine.app().view = {3, 24};
  RefreshView(machine.app(), Refresh::Moved);
  Hold(machine, 2, 2, {0xFF, 0x00});
  machine.Type("Left Up Kp4");
  EXPECT_FALSE(machine.Run(PlaceHeldImage));
  EXPECT_EQ(machine.app().view.h, 1);
  EXPECT_EQ(machine.app().view.v, 16);
  EXPECT_EQ(machine.app().hold.dotShift, 7);
  // The view shows the page there, with the image over it at the top-left corner.
  const PageBuffer& page = machine.app().page;
  EXPECT_EQ(machine.Screen(16, 17), page.Line(16)[1] ^ 0x01);
  EXPECT_EQ(machine.Screen(16, 18), page.Line(16)[2] ^ 0xFE);
  EXPECT_EQ(machine.Screen(40, 30), page.Line(40)[14]);
}

// The next placement starts from the image as it was dropped, at the view's top-left corner
// with the same dot shift, and may be doubled three times again.
TEST(Placement, TheNextPlacementStartsFromTheDroppedImage) {
  SymbolMachine machine;
  machine.app().view = {5, 40};
  RefreshView(machine.app(), Refresh::Moved);
  Hold(machine, 2, 3, {0xC3, 0x00, 0x3C, 0x00, 0x81, 0x00});
  machine.Type("Right Down Kp6 F2 Enter");
  EXPECT_TRUE(machine.Run(PlaceHeldImage));
  const std::vector<uint8_t> dropped = HeldRows(machine);
  EXPECT_EQ(machine.app().hold.Width(), 4);
  EXPECT_EQ(machine.app().hold.dotShift, 1);

  HoldBuffer expected = machine.app().hold;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ScaleUp(expected));
  machine.Type("F2 F2 F2 F2 Enter");
  EXPECT_TRUE(machine.Run(PlaceHeldImage));
  const HoldBuffer& hold = machine.app().hold;
  EXPECT_EQ(hold.Width(), 32);
  EXPECT_EQ(hold.Height(), 48);
  EXPECT_EQ(hold.dotShift, 1);
  EXPECT_EQ(HeldRows(machine), std::vector<uint8_t>(expected.Rows(), expected.Rows() + 32 * 48));
  // Stamped under the view's top-left corner: page byte 5 of line 40 on.
  const PageBuffer& page = machine.app().page;
  for (int y = 0; y < 48; ++y) {
    for (int k = 0; k < 32; ++k) {
      uint8_t want = hold.Rows()[32 * y + k];
      // The first drop, a byte right and 8 lines down.
      if (y >= 8 && y < 14 && k >= 1 && k < 5) want |= dropped[4 * (y - 8) + k - 1];
      ASSERT_EQ(page.Line(40 + y)[5 + k], want) << y << ", " << k;
    }
  }
  EXPECT_EQ(page.Line(40)[4], 0);
  EXPECT_EQ(page.Line(39)[5], 0);
}

TEST(Placement, AnEmptyHoldBufferPlacesNothing) {
  SymbolMachine machine;
  InkPage(machine);
  const auto before = machine.app().page.bytes;
  machine.Type(Repeated("Right", 70) + Repeated("Down", 20) + "Kp6 Kp2 F1 F2 F4 F5 Enter");
  EXPECT_TRUE(machine.Run(PlaceHeldImage));
  EXPECT_EQ(machine.app().page.bytes, before);
  EXPECT_TRUE(machine.ViewShowsPage());
  EXPECT_TRUE(machine.app().hold.Empty());
}

}  // namespace
}  // namespace vellomir
