// The place-a-symbol command from the main menu with the default template: a user placing
// clip art, saving the page and switching templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/design_commands.h"
#include "design/design_name.h"
#include "page/page_code.h"
#include "page/page_file.h"
#include "shell/text_field.h"
#include "symbol_machine.h"
#include "symbols/symbol_picker.h"
#include "symbols/template_entries.h"
#include "symbols/template_file.h"

namespace vellomir {
namespace {

using testing::RunEnd;
using testing::SymbolMachine;
using testing::TemplateFile;

// Start-up and the main menu on the machine's own application object, until the keys run out.
void RunMenu(SymbolMachine& machine) {
  EXPECT_EQ(machine.machine.RunMenu().end, RunEnd::Stopped);
}

// The page as its file holds it, decoded.
std::unique_ptr<PageBuffer> PageInFile(SymbolMachine& machine, const std::string& name) {
  const std::vector<uint8_t> file = machine.machine.drive().ReadFile(name);
  auto page = std::make_unique<PageBuffer>();
  EXPECT_GT(file.size(), static_cast<size_t>(kPageHeaderBytes));
  if (file.size() <= static_cast<size_t>(kPageHeaderBytes)) return page;
  PageDecoder decoder;
  DecodePage(file.data() + kPageHeaderBytes, file.size() - kPageHeaderBytes, decoder, *page);
  return page;
}

uint8_t PictureByte(const Template& symbols, Symbol symbol, int y, int k) {
  return symbols.Picture()[kViewWidthBytes * (symbol.line - kViewTopLine + y) + symbol.column -
                           kViewLeftColumn + k];
}

// Ink on the page that the symbol will partly cover, so that the drop shows as an OR.
void InkBackground(PageBuffer& page) {
  for (int y = 0; y < 200; ++y) page.Line(y)[y % 16] = 0x11;
}

TEST(PlaceSymbolScenario, APlacedSymbolIsInThePageFileAtTheTopLeftOredWithThePage) {
  SymbolMachine machine;
  InkBackground(machine.app().page);
  const auto before = std::make_unique<PageBuffer>(machine.app().page);
  machine.Type("Enter Enter Enter");  // place a symbol, the first one, drop it where it starts
  RunMenu(machine);

  App& app = machine.app();
  GiveDesignName(app.design, FieldOf<kDesignNameChars>("SCENE"));
  EXPECT_EQ(machine.machine.RunWithApp(SaveCommand).end, RunEnd::Returned);
  const auto saved = PageInFile(machine, "SCENE.pg1");

  const Symbol symbol = app.activeTemplate.Entry(0);
  for (int y = 0; y < kPageHeightLines; ++y) {
    for (int x = 0; x < kPageWidthBytes; ++x) {
      uint8_t expected = before->Line(y)[x];
      if (y < symbol.height && x < symbol.width) {
        expected |= PictureByte(app.activeTemplate, symbol, y, x);
      }
      ASSERT_EQ(saved->Line(y)[x], expected) << "page byte " << x << " of line " << y;
    }
  }
  // Back in the menu, the view shows the page with the symbol on it.
  EXPECT_TRUE(machine.ViewShowsPage());
  EXPECT_EQ(machine.Prompt(kPromptRow2), "");
}

TEST(PlaceSymbolScenario, PlacingOnAScrolledViewPutsTheSymbolUnderItOnThePage) {
  SymbolMachine machine;
  App& app = machine.app();
  app.view = {10, 40};  // the view as the scroll command left it
  // The first symbol, two bytes and a dot right, then pushed up against the view's top edge.
  machine.Type("Enter Enter Right Right Kp6 Up Enter");
  RunMenu(machine);

  EXPECT_EQ(app.view.h, 10);
  EXPECT_EQ(app.view.v, 32);
  const Symbol symbol = app.activeTemplate.Entry(0);
  const HoldBuffer& hold = app.hold;
  ASSERT_EQ(hold.Width(), symbol.width + 1);
  EXPECT_EQ(hold.dotShift, 1);
  // The held image is the symbol shifted a dot right; it went to page column 12 of line 32.
  for (int y = 0; y < symbol.height; ++y) {
    for (int k = 0; k < hold.Width(); ++k) {
      const uint8_t left = k > 0 ? PictureByte(app.activeTemplate, symbol, y, k - 1) : 0;
      const uint8_t right = k < symbol.width ? PictureByte(app.activeTemplate, symbol, y, k) : 0;
      const uint8_t shifted = static_cast<uint8_t>((right >> 1) | (left << 7));
      ASSERT_EQ(app.page.Line(32 + y)[12 + k], shifted) << y << ", " << k;
    }
  }
  EXPECT_TRUE(machine.ViewShowsPage());
}

TEST(PlaceSymbolScenario, F1InThePickerLoadsATemplateThatStaysActive) {
  SymbolMachine machine;
  TemplateFile birds;
  const Symbol bird{30, 40, 3, 5};
  birds.Entry(0, bird).Drawn(bird, 0xA5);
  machine.machine.drive().WriteFile("BIRDS.SYM", birds.bytes);
  // Place a symbol: F1, the one file listed, its only symbol, drop; then place again and see
  // the same template offered.
  machine.Type("Enter F1 Enter Enter Enter  Enter");
  RunMenu(machine);

  App& app = machine.app();
  EXPECT_EQ(std::string(app.activeTemplate.name.begin(), app.activeTemplate.name.end()),
            "BIRDS   .sym");
  EXPECT_EQ(app.page.Line(0)[0], 0xA5);
  EXPECT_EQ(app.page.Line(4)[2], 0xA5);
  EXPECT_EQ(app.page.Line(0)[3], 0x00);
  // The second picker shows the birds' picture with its symbol highlighted.
  for (int y = 0; y < bird.height; ++y) {
    EXPECT_EQ(machine.Screen(bird.line + y, bird.column), 0x5A);
  }
  EXPECT_EQ(machine.Screen(16, 17), 0x00);
}

// A one-byte, eight-line solid symbol turned with F5 keeps its blank column, so seven fine
// Rights shift all eight ink columns into it and the saved page shows every one.
TEST(PlaceSymbolScenario, ATurnedSymbolShiftedSevenDotsKeepsAllItsInk) {
  SymbolMachine machine;
  TemplateFile solid;
  const Symbol square{40, 50, 1, 8};
  solid.Entry(0, square).Drawn(square, 0xFF);
  machine.machine.drive().WriteFile("SOLID.SYM", solid.bytes);
  machine.Type("Enter F1 Enter Enter F5 Kp6 Kp6 Kp6 Kp6 Kp6 Kp6 Kp6 Enter");
  RunMenu(machine);
  App& app = machine.app();
  GiveDesignName(app.design, FieldOf<kDesignNameChars>("SOLID"));
  EXPECT_EQ(machine.machine.RunWithApp(SaveCommand).end, RunEnd::Returned);
  const auto saved = PageInFile(machine, "SOLID.pg1");
  for (int y = 0; y < kPageHeightLines; ++y) {
    for (int x = 0; x < kPageWidthBytes; ++x) {
      const uint8_t expected = y >= 8 ? 0 : x == 0 ? 0x01 : x == 1 ? 0xFE : 0;
      ASSERT_EQ(saved->Line(y)[x], expected) << "page byte " << x << " of line " << y;
    }
  }
}

TEST(PlaceSymbolScenario, TheDefaultTemplateHasAtLeast24SymbolsEachUsableAndHighlighted) {
  SymbolMachine machine;
  ASSERT_TRUE(LoadTemplate(machine.app(), FieldOf<kTemplateNameChars>("default .sym")));
  Template& symbols = machine.Symbols();
  ASSERT_GE(symbols.entryCount, 24);
  for (int slot = 0; slot < symbols.entryCount; ++slot) {
    const Symbol symbol = symbols.Entry(slot);
    SCOPED_TRACE(::testing::Message() << "slot " << slot);
    ASSERT_TRUE(IsUsableSymbol(symbol));
    // The picker reaches it and inverts its whole rectangle.
    EXPECT_FALSE(machine.Run(PickSymbol));
    ASSERT_EQ(symbols.currentEntry, slot);
    bool inverted = true;
    for (int y = 0; y < symbol.height; ++y) {
      for (int k = 0; k < symbol.width; ++k) {
        inverted = inverted && machine.Screen(symbol.line + y, symbol.column + k) ==
                                   static_cast<uint8_t>(~PictureByte(symbols, symbol, y, k));
      }
    }
    EXPECT_TRUE(inverted);
    machine.Type("Right");
  }
}

}  // namespace
}  // namespace vellomir
