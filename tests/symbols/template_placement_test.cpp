// Placing a finished symbol in the template: moves inside the view without scrolling, the
// start pulled inside, the transforms and their refusals, the copy and the recorded entry on
// RETURN, and ESC giving the image back as it came.
#include "symbols/template_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_machine.h"

namespace vellomir {
namespace {

using testing::HeldRows;
using testing::Hold;
using testing::Repeated;
using testing::SymbolMachine;

// Gives each placement a machine of its own, since a placed image changes the picture, the entry
// and the hold buffer. The image has to be held before Run is called, as PlaceInTemplate takes it
// from there.
struct PlacementRun {
  PlacementRun() {
    // A picture with ink everywhere, shown in the view, so copies and leftovers show.
    for (int i = 0; i < kTemplatePictureBytes; ++i) {
      // Neighbouring bytes differ by 5, so a copy that lands one byte off does not match by
      // chance.
      machine.Symbols().Picture()[i] = static_cast<uint8_t>(i * 5 + 1);
    }
    ShowViewImage(machine.platform(), machine.Symbols().Picture());
  }
  TemplatePlacement Run(const std::string& keys, PlacementSpot start = {}, int slot = 3) {
    machine.Type(keys);
    // Tests that expect Placed cannot pass on this starting value; the ones that expect an abort
    // also rely on Run being true.
    TemplatePlacement result = TemplatePlacement::Aborted;
    EXPECT_TRUE(machine.Run([&](App& app) { result = PlaceInTemplate(app, start, slot); }));
    return result;
  }
  uint8_t PictureByte(int line, int column) {
    return machine.Symbols()
        .Picture()[kViewWidthBytes * (line - kViewTopLine) + column - kViewLeftColumn];
  }

  SymbolMachine machine;
};

TEST(TemplatePlacement, ReturnCopiesTheImageBlankColumnIncludedAndRecordsTheSlot) {
  PlacementRun run;
  Hold(run.machine, 2, 3, {0xF0, 0x00});
  const ViewPosition view = run.machine.app().view;
  // Arrows and the keypad's digit arrows alike move a byte or a line.
  EXPECT_EQ(run.Run("Right Kp6 Down Kp2 Kp4 Up Down Enter"), TemplatePlacement::Placed);

  EXPECT_EQ(run.machine.Symbols().Entry(3), (Symbol{18, 18, 2, 3}));
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(run.PictureByte(18 + y, 18), 0xF0);
    // The blank column replaces what was there instead of being merged with it: on the first line
    // this byte was 126 * 5 + 1, which is 119 as a byte.
    EXPECT_EQ(run.PictureByte(18 + y, 19), 0x00);
  }
  // The image passed over this line on its way down, so its old byte shows that moving leaves no
  // trace in the picture.
  EXPECT_EQ(run.PictureByte(17, 18), static_cast<uint8_t>((kViewWidthBytes * 1 + 1) * 5 + 1));
  // The view window and the picture agree; the view did not move over the page.
  for (int k = 0; k < kViewHeightLines; ++k) {
    for (int c = 0; c < kViewWidthBytes; ++c) {
      ASSERT_EQ(run.machine.Screen(kViewTopLine + k, kViewLeftColumn + c),
                run.machine.Symbols().Picture()[kViewWidthBytes * k + c]);
    }
  }
  EXPECT_EQ(run.machine.app().view.h, view.h);
  EXPECT_EQ(run.machine.app().view.v, view.v);
  EXPECT_EQ(run.machine.Prompt(kPromptRow1),
            "[F1] - Flip [F2] - Scale up [F3] - Scale down [F4] - Invert");
  EXPECT_EQ(run.machine.Prompt(kPromptRow2),
            "Press [ESC] to abort placement and return to editing.");
}

TEST(TemplatePlacement, MovesStopAtTheViewsEdgesAndTheStartIsPulledInside) {
  struct Case {
    const char* name;
    PlacementSpot start;
    std::string keys;
    Symbol placed;
  };
  const Case cases[] = {
      {"left and up at the corner", {17, 16}, "Left Up Enter", {17, 16, 4, 10}},
      {"right edge", {17, 16}, Repeated("Right", 70) + "Enter", {75, 16, 4, 10}},
      {"bottom edge", {17, 16}, Repeated("Down", 200) + "Enter", {17, 134, 4, 10}},
      {"start past both edges", {78, 143}, "Right Down Enter", {75, 134, 4, 10}},
      {"pulled in, then left and up", {78, 143}, "Left Up Enter", {74, 133, 4, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacementRun run;
    Hold(run.machine, 4, 10, {0x81});
    EXPECT_EQ(run.Run(c.keys, c.start), TemplatePlacement::Placed);
    EXPECT_EQ(run.machine.Symbols().Entry(3), c.placed);
  }
}

TEST(TemplatePlacement, TransformsKeepTheSymbolLimitAndRingForARefusedDoubling) {
  // The symbol limit: at most 32 bytes wide and 64 lines tall. A doubling past it is refused with
  // the bell; one past the third is refused silently, as in the page's placement.
  struct Case {
    const char* name;
    int widthBytes, heightLines;
    const char* keys;
    int placedWidth, placedHeight;
    uint64_t bells;
  };
  const Case cases[] = {
      {"three doublings, the fourth refused silently", 2, 3, "F2 F2 F2 F2 Enter", 16, 24, 0},
      {"down only after up", 2, 3, "F3 F2 F3 F3 Enter", 2, 3, 0},
      {"doubled to 34 bytes refused", 17, 4, "F2 Enter", 17, 4, 1},
      {"doubled wider than the view refused", 32, 4, "F2 Enter", 32, 4, 1},
      {"doubled to exactly 32 bytes", 16, 4, "F2 Enter", 32, 8, 0},
      {"2 x 40 not doubled to 4 x 80", 2, 40, "F2 Enter", 2, 40, 1},
      {"doubled to exactly 64 lines", 2, 32, "F2 Enter", 4, 64, 0},
      {"doubled to the view's height refused", 2, 64, "F2 Enter", 2, 64, 1},
      {"once to the limit, then refused", 16, 32, "F2 F2 F2 Enter", 32, 64, 2},
      {"a refused doubling leaves the scale", 8, 16, "F2 F2 F2 F3 Enter", 16, 32, 1},
      {"flip and invert at the limit", 32, 64, "F1 F4 F2 F1 Enter", 32, 64, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacementRun run;
    Hold(run.machine, c.widthBytes, c.heightLines, {0x80});
    EXPECT_EQ(run.Run(c.keys), TemplatePlacement::Placed);
    const Symbol placed = run.machine.Symbols().Entry(3);
    EXPECT_EQ(placed.width, c.placedWidth);
    EXPECT_EQ(placed.height, c.placedHeight);
    EXPECT_EQ(run.machine.app().hold.Width(), c.placedWidth);
    EXPECT_EQ(run.machine.app().hold.Height(), c.placedHeight);
    EXPECT_EQ(run.machine.app().hold.scaleFactor, 1);
    EXPECT_EQ(run.machine.machine.Bells(), c.bells);
  }
}

TEST(TemplatePlacement, AnImagePastTheSymbolLimitIsNotPlaced) {
  // Finished symbols never break the limit; an image that does is given back at once, whatever
  // keys follow, and nothing is recorded or drawn.
  struct Case {
    const char* name;
    int widthBytes, heightLines;
  };
  const Case cases[] = {
      {"33 bytes wide", 33, 2},
      {"65 lines tall", 2, 65},
      {"as wide as the view", 62, 4},
      {"empty", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacementRun run;
    Hold(run.machine, c.widthBytes, c.heightLines, {0x80});
    const auto file = run.machine.Symbols().file;
    EXPECT_EQ(run.Run("F1 Enter"), TemplatePlacement::Aborted);
    EXPECT_EQ(run.machine.Symbols().file, file);
    EXPECT_EQ(run.machine.app().hold.Width(), c.widthBytes);
    EXPECT_EQ(run.machine.app().hold.Height(), c.heightLines);
    for (int k = 0; k < kViewHeightLines; ++k) {
      for (int column = 0; column < kViewWidthBytes; ++column) {
        ASSERT_EQ(run.machine.Screen(kViewTopLine + k, kViewLeftColumn + column),
                  file[kViewWidthBytes * k + column]);
      }
    }
  }
}

TEST(TemplatePlacement, DoublingAtTheEdgePullsTheImageBackInside) {
  PlacementRun run;
  Hold(run.machine, 2, 2, {0xC0, 0x00});
  EXPECT_EQ(run.Run("F2 Enter", {77, 142}), TemplatePlacement::Placed);
  EXPECT_EQ(run.machine.Symbols().Entry(3), (Symbol{75, 140, 4, 4}));
  // Doubling sets each dot twice: 0xC0, two dots, becomes 0xF0, four dots.
  EXPECT_EQ(run.PictureByte(140, 75), 0xF0);
}

TEST(TemplatePlacement, FlipAndInvertChangeWhatIsPlaced) {
  PlacementRun run;
  // The ink is in one corner, so a reversal in either direction shows. One turns the row C0 00
  // into 00 03 and the other moves it to the second line; the expected bytes need both.
  Hold(run.machine, 2, 2, {0xC0, 0x00, 0x00, 0x00});
  EXPECT_EQ(run.Run("F1 F4 Enter"), TemplatePlacement::Placed);
  const std::vector<uint8_t> expected = {0x00, 0x00, 0x00, 0x03};
  EXPECT_EQ(HeldRows(run.machine), expected);
  EXPECT_EQ(run.PictureByte(17, 18), 0x03);
  EXPECT_EQ(run.PictureByte(16, 17), 0x00);
}

TEST(TemplatePlacement, EscapeGivesTheImageBackAsItCameAndLeavesThePicture) {
  PlacementRun run;
  // The pattern of five bytes repeats over rows of three, so no two rows are alike, and a restored
  // image with its rows out of order would be noticed.
  Hold(run.machine, 3, 5, {0x12, 0x34, 0x00, 0x9A, 0x0F});
  const std::vector<uint8_t> before = HeldRows(run.machine);
  // Copies the entries along with the picture, so the last check also shows that an abort records
  // nothing in the slot.
  const auto picture = run.machine.Symbols().file;
  EXPECT_EQ(run.Run("F1 F2 F2 F4 Right Down Esc"), TemplatePlacement::Aborted);
  EXPECT_EQ(run.machine.app().hold.Width(), 3);
  EXPECT_EQ(run.machine.app().hold.Height(), 5);
  // Two doublings had made the image 12 x 20. Size and bytes must both return, whatever transforms
  // were applied before ESC.
  EXPECT_EQ(HeldRows(run.machine), before);
  EXPECT_EQ(run.machine.app().hold.scaleFactor, 1);
  EXPECT_EQ(run.machine.Symbols().file, picture);
}

}  // namespace
}  // namespace vellomir
