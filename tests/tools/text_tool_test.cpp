// The text tool from the main menu, as a user types: the page is saved and its dots checked.
// The drive's own "default.chr" is a small test font, found before the built one.
#include "tools/text_tool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "design/design_commands.h"
#include "design/design_name.h"
#include "page/page_code.h"
#include "page/page_file.h"
#include "fonts/font_layout.h"
#include "shell/screen.h"
#include "shell/text_field.h"
#include "support/menu_keys.h"
#include "support/test_machine.h"

namespace vellomir {
namespace {

using testing::MenuKeys;
using testing::RunEnd;
using testing::TestMachine;

constexpr int kW = 10;
constexpr int kH = 12;
const std::string kToText = MenuKeys("Text") + " ";

// Cells of 10 x 12: "A" fills its cell and advances 11, "B" is one dot at its top left and
// advances 7, "C" fills its cell and advances 0; the blank advances 10.
std::vector<uint8_t> TestFont(int hSize = kW, int vSize = kH) {
  std::vector<uint8_t> bytes(static_cast<size_t>(FontFileBytes(vSize)));
  MakeNewFont(bytes.data(), hSize, vSize);
  const MutableFontView font(bytes.data());
  const GlyphRow cell = CellMaskFor(hSize);
  for (int r = 0; r < vSize; ++r) {
    std::copy(cell.begin(), cell.end(), font.GlyphRows('A') + kGlyphRowBytes * r);
    std::copy(cell.begin(), cell.end(), font.GlyphRows('C') + kGlyphRowBytes * r);
  }
  font.GlyphRows('B')[0] = 0x80;
  font.Advance('A') = 11;
  font.Advance('B') = 7;
  font.Advance('C') = 0;
  return bytes;
}

// A page of dots set by hand.
struct Dots {
  Dots() : page(std::make_unique<PageBuffer>()) {}
  explicit Dots(uint8_t fill) : Dots() { page->bytes.fill(fill); }
  Dots& Set(int x, int y) {
    page->Line(y)[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    return *this;
  }
  Dots& Clear(int x, int y) {
    page->Line(y)[x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
    return *this;
  }
  // A cell of the test font at (x, y), cleared, or filled as "A" fills it.
  Dots& Cell(int x, int y, bool ink) {
    for (int i = 0; i < kH; ++i) {
      for (int k = 0; k < kW; ++k) ink ? Set(x + k, y + i) : Clear(x + k, y + i);
    }
    return *this;
  }
  std::unique_ptr<PageBuffer> page;
};

class TextScenario {
 public:
  TextScenario() { machine_.drive().WriteFile("default.chr", TestFont()); }

  TestMachine& machine() { return machine_; }
  App& app() { return machine_.app(); }

  // Start-up, `prepare`, then the keys in the main menu; then the page saved as SCENE.
  void Run(const std::string& keys, const std::function<void(App&)>& prepare = {}) {
    machine_.Type(keys);
    EXPECT_EQ(machine_.RunMenu(prepare).end, RunEnd::Stopped);
    GiveDesignName(app().design, FieldOf<kDesignNameChars>("SCENE"));
    EXPECT_EQ(machine_.RunWithApp(SaveCommand).end, RunEnd::Returned);
  }

  // The page as the saved file holds it, against the expected dots.
  ::testing::AssertionResult SavedPageIs(const Dots& expected) {
    const std::vector<uint8_t> file = machine_.drive().ReadFile("SCENE.pg1");
    if (file.size() <= static_cast<size_t>(kPageHeaderBytes)) {
      return ::testing::AssertionFailure() << "no page file";
    }
    auto page = std::make_unique<PageBuffer>();
    PageDecoder decoder;
    DecodePage(file.data() + kPageHeaderBytes, file.size() - kPageHeaderBytes, decoder, *page);
    for (int y = 0; y < kPageHeightLines; ++y) {
      for (int x = 0; x < kPageWidthBytes; ++x) {
        if (page->Line(y)[x] != expected.page->Line(y)[x]) {
          return ::testing::AssertionFailure()
                 << "page byte " << x << " of line " << y << " is " << int{page->Line(y)[x]}
                 << ", expected " << int{expected.page->Line(y)[x]};
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

 private:
  TestMachine machine_;
};

void InkPage(App& app) {
  app.page.bytes.fill(0xFF);
}

TEST(TextTool, TypingAThenBackspaceLeavesTheWholeCellClear) {
  TextScenario scenario;
  scenario.Run(kToText + "\"A\" Backspace Esc", InkPage);
  EXPECT_TRUE(scenario.SavedPageIs(Dots(0xFF).Cell(0, 0, false)));
}

TEST(TextTool, ThreeLeftsTakeBackThreeCharactersAndAFourthStepsBackByWToANewLineStart) {
  TextScenario scenario;
  // From page dot 16 (h 2): A at 16, B at 27, A at 34; back to 16, then 10 back to dot 6,
  // which becomes the line start that RETURN comes back to.
  scenario.Run(kToText + "\"ABA\" Left Left Left Left \"B\" Enter \"B\" Esc",
               [](App& app) { app.view.h = 2; });
  Dots expected;
  expected.Cell(16, 0, true).Cell(34, 0, true).Set(27, 0).Set(6, 0).Set(6, kH);
  EXPECT_TRUE(scenario.SavedPageIs(expected));
}

TEST(TextTool, ReturnAfterALineThatScrolledTheViewRightStartsHLinesBelowTheLinesStart) {
  TextScenario scenario;
  std::string keys = kToText;
  for (int i = 0; i < 50; ++i) keys += "\"A\" ";
  keys += "Enter \"B\" Esc";
  scenario.Run(keys);
  Dots expected;
  for (int i = 0; i < 50; ++i) expected.Cell(11 * i, 0, true);
  expected.Set(0, kH);
  EXPECT_TRUE(scenario.SavedPageIs(expected));
  EXPECT_EQ(scenario.app().view.h, 0);
}

TEST(TextTool, ReturnWhoseDownIsRefusedKeepsTheLinesStepsForBackspace) {
  TextScenario scenario;
  // At v 912 the view cannot scroll down by 16 lines, so nine Downs take the cursor to screen
  // line 124 (page line 1020) and the Down after RETURN is refused. The cursor is back at the
  // line start (page dot 16, h 2), and the "A" typed there is still in the history: Backspace
  // steps back its 11 dots, scrolling two bytes, and blanks the cell at page dot 5.
  const std::string keys = "Down Down Down Down Down Down Down Down Down \"A\" Enter Backspace Esc";
  scenario.Run(kToText + keys, [](App& app) {
    InkPage(app);
    app.view.h = 2;
    app.view.v = 912;
  });
  EXPECT_TRUE(scenario.SavedPageIs(Dots(0xFF).Cell(5, 1020, false)));
}

TEST(TextTool, ACharacterThatAdvances0IsOverwrittenByTheNextAndUnlistedKeysDoNothing) {
  TextScenario scenario;
  scenario.Run(kToText + "\"C\" F2 Home Tab Ctrl+A \"B\" Esc");
  EXPECT_TRUE(scenario.SavedPageIs(Dots().Set(0, 0)));
}

TEST(TextTool, BackspaceIsRefusedAfterTheToolStartsAgain) {
  TextScenario scenario;
  // Had the history survived, Backspace would step back 11 dots (scrolling the view) and
  // blank the cell at dot 5.
  scenario.Run(kToText + "\"A\" Esc Enter Backspace Esc", [](App& app) {
    InkPage(app);
    app.view.h = 2;
  });
  EXPECT_TRUE(scenario.SavedPageIs(Dots(0xFF)));
}

TEST(TextTool, F1LoadsAnotherFontAndTheToolStartsOverWithItsSizes) {
  TextScenario scenario;
  scenario.machine().drive().WriteFile("WIDE.CHR", TestFont(20, 3));
  // The picker lists DEFAULT then WIDE.
  scenario.Run(kToText + "\"B\" F1 Down Enter \"A\" \"B\" Esc");
  // The wide "A" covers the first "B"; the wide "B" at dot 11 clears the rest of its cell.
  Dots expected;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 11; ++x) expected.Set(x, y);
  }
  expected.Set(11, 0);
  EXPECT_TRUE(scenario.SavedPageIs(expected));
  EXPECT_EQ(std::string(scenario.app().font.name.data()), "WIDE    .chr");
}

TEST(TextTool, AFontWithSizesOutside1To40IsRefusedWithAMessage) {
  TextScenario scenario;
  scenario.machine().Type(kToText);
  EXPECT_EQ(scenario.machine().RunMenu([](App& app) { app.font.buffer[1] = 41; }).end,
            RunEnd::Stopped);
  EXPECT_EQ(scenario.machine().Text(19, 18, 61),
            "The active font cannot be used: its sizes are not 1 to 40.   ");
  EXPECT_EQ(scenario.machine().Bells(), 1u);
}

TEST(TextTool, PromptsAndTheCursorShownWhileWaiting) {
  TextScenario scenario;
  scenario.machine().Type(kToText + "Kp6 Kp6 Kp6");
  EXPECT_EQ(scenario.machine().RunMenu().end, RunEnd::Stopped);
  EXPECT_EQ(scenario.machine().Text(19, 18, 53),
            "Use arrow keys to position cursor, [ESC] to continue.");
  EXPECT_EQ(scenario.machine().Text(20, 18, 37), "Press [F1] to load another font file.");
  // The 10-dot cell mask shifted right by 3 at byte column 17, on the view's top 12 lines.
  for (int y = 16; y < 16 + kH; ++y) {
    EXPECT_EQ(ScreenLineBytes(scenario.machine().platform(), y)[17], 0x1F) << y;
    EXPECT_EQ(ScreenLineBytes(scenario.machine().platform(), y)[18], 0xF8) << y;
  }
  EXPECT_EQ(ScreenLineBytes(scenario.machine().platform(), 16 + kH)[17], 0x00);
}

}  // namespace
}  // namespace vellomir
