// The symbol picker driven by keys: the highlight, the wrap, the choice into the hold buffer,
// templates without usable symbols, and F1 loading another template.
#include "symbols/symbol_picker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/text_field.h"
#include "symbol_machine.h"
#include "symbols/template_entries.h"
#include "symbols/template_file.h"

namespace vellomir {
namespace {

using testing::SymbolMachine;
using testing::TemplateFile;

// Puts a template into the machine, scripts keys, runs the picker and checks the current entry,
// the screen and the hold buffer. Install fills the template in memory and counts its entries, so
// it comes before the run; the F1 test also puts a file on the drive for the picker to load. When
// the keys run out the picker is still waiting, which leaves its highlight on the screen to be
// examined. When it returns, the tests look at the Pick value and at what was held.
constexpr Symbol kFirst{20, 20, 2, 3};
// Only the column marks this entry as deleted; its line and size are those of a usable symbol, so
// nothing else would make the picker pass over it.
constexpr Symbol kDeleted{kSymbolDeletedColumn, 30, 2, 2};
constexpr Symbol kSecond{40, 50, 3, 4};
// It would cover columns 75 to 82, while the picture, 62 bytes wide from column 17, ends at column
// 78.
constexpr Symbol kOutside{75, 60, 8, 2};  // past the picture's right edge
// Higher on the screen than kSecond but placed in a later slot, so stepping by slot order and
// stepping by position give different results.
constexpr Symbol kThird{60, 30, 1, 2};

// A picture in which every byte differs from its neighbours, so a highlight shows anywhere.
TemplateFile PatternedTemplate() {
  TemplateFile file;
  // Side by side, bytes differ by 7; one above the other they differ by 62 x 7 = 434, which is 178
  // in a byte. The loop stops at the end of the picture, so the index stays zero and the list is
  // empty until a test fills slots.
  for (int i = 0; i < kTemplatePictureBytes; ++i) file.bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  return file;
}

// The count has to follow the copy because it is taken from the new index, and the picker steps
// only through counted slots. The current entry is left untouched, so a test can set it
// separately.
void Install(SymbolMachine& machine, const TemplateFile& file) {
  Template& symbols = machine.Symbols();
  std::copy(file.bytes.begin(), file.bytes.end(), symbols.file.begin());
  symbols.entryCount = CountEntries(symbols);
}

TemplateFile ThreeSymbols() {
  // The usable slots are 0, 2 and 4, with an unusable one in each gap, so each step forward or
  // back between them has something to skip.
  TemplateFile file = PatternedTemplate();
  file.Entry(0, kFirst).Entry(1, kDeleted).Entry(2, kSecond).Entry(3, kOutside).Entry(4, kThird);
  return file;
}

// Whether the screen shows the symbol's rectangle of the picture inverted (highlighted) or
// plain.
enum class Shown { Plain, Inverted, Neither };
Shown HowShown(SymbolMachine& machine, Symbol symbol) {
  bool plain = true, inverted = true;
  for (int y = 0; y < symbol.height; ++y) {
    for (int k = 0; k < symbol.width; ++k) {
      const uint8_t picture =
          machine.Symbols()
              .Picture()[kViewWidthBytes * (symbol.line - 16 + y) + symbol.column - 17 + k];
      const uint8_t screen = machine.Screen(symbol.line + y, symbol.column + k);
      plain = plain && screen == picture;
      // The cast matters: ~ works on an int and gives a negative number, which would never equal a
      // screen byte.
      inverted = inverted && screen == static_cast<uint8_t>(~picture);
    }
  }
  return plain ? Shown::Plain : inverted ? Shown::Inverted : Shown::Neither;
}

TEST(SymbolPicker, ShowsThePictureAndHighlightsTheFirstSymbol) {
  SymbolMachine machine;
  Install(machine, ThreeSymbols());
  // No keys are typed, so the run ends at the picker's first wait, with the highlight still on.
  EXPECT_FALSE(machine.Run(PickSymbol));
  EXPECT_EQ(HowShown(machine, kFirst), Shown::Inverted);
  EXPECT_EQ(HowShown(machine, kSecond), Shown::Plain);
  EXPECT_EQ(machine.Prompt(kPromptRow1),
            "Use arrow keys to choose symbol, press [RETURN] to select.");
  EXPECT_EQ(machine.Prompt(kPromptRow2),
            "Press [ESC] to abort, [F1] to load another symbol template");
}

TEST(SymbolPicker, ArrowsStepOverDeletedAndHostileEntriesAndWrap) {
  struct Case {
    const char* keys;
    uint8_t entry;
  };
  const Case cases[] = {
      {"Right", 2}, {"Down Down", 4},  {"Right Right Right", 0},          {"Left", 4},
      {"Up Up", 2}, {"Right Left", 0}, {"Home End PgUp F5 \"x\" Kp6", 0},
  };
  // Right and Down step forward, Left and Up step back. Up Up goes from slot 0 round to 4 and then
  // to 2; three times Right goes 2, 4 and back to 0. The last case holds keys that must leave the
  // choice on slot 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SymbolMachine machine;
    Install(machine, ThreeSymbols());
    machine.Type(c.keys);
    EXPECT_FALSE(machine.Run(PickSymbol));
    EXPECT_EQ(machine.Symbols().currentEntry, c.entry);
    // Exactly the current symbol is highlighted.
    for (int slot : {0, 2, 4}) {
      EXPECT_EQ(HowShown(machine, machine.Symbols().Entry(slot)),
                slot == c.entry ? Shown::Inverted : Shown::Plain);
    }
  }
}

TEST(SymbolPicker, ReturnHoldsTheSymbolWithItsBlankColumn) {
  SymbolMachine machine;
  Install(machine, ThreeSymbols());
  // A leftover shift from an earlier image; choosing a symbol must reset it to 0.
  machine.app().hold.dotShift = 5;
  machine.Type("Right Enter");
  Pick pick = Pick::Cancelled;
  EXPECT_TRUE(machine.Run([&](App& app) { pick = PickSymbol(app); }));
  EXPECT_EQ(pick, Pick::Chosen);
  const HoldBuffer& hold = machine.app().hold;
  // These are assertions that stop the test, because the loops below use the size to index the
  // held rows.
  ASSERT_EQ(hold.Width(), kSecond.width + 1);
  ASSERT_EQ(hold.Height(), kSecond.height);
  EXPECT_EQ(hold.dotShift, 0);
  for (int y = 0; y < kSecond.height; ++y) {
    for (int k = 0; k < kSecond.width; ++k) {
      EXPECT_EQ(
          hold.Rows()[hold.Width() * y + k],
          machine.Symbols()
              .Picture()[kViewWidthBytes * (kSecond.line - 16 + y) + kSecond.column - 17 + k]);
    }
    EXPECT_EQ(hold.Rows()[hold.Width() * y + kSecond.width], 0);
  }
  EXPECT_EQ(HowShown(machine, kSecond), Shown::Plain);  // the highlight is taken off
  EXPECT_EQ(machine.Symbols().currentEntry, 2);
}

TEST(SymbolPicker, EscapeCancelsAndLeavesTheHoldBufferAlone) {
  SymbolMachine machine;
  Install(machine, ThreeSymbols());
  machine.Type("Right Esc");
  // Starts as the opposite of the expected answer, so the check passes only if the picker returned
  // Cancelled.
  Pick pick = Pick::Chosen;
  EXPECT_TRUE(machine.Run([&](App& app) { pick = PickSymbol(app); }));
  EXPECT_EQ(pick, Pick::Cancelled);
  EXPECT_TRUE(machine.app().hold.Empty());
}

TEST(SymbolPicker, AFullIndexWrapsFromTheLastSlotToTheFirst) {
  SymbolMachine machine;
  TemplateFile file = PatternedTemplate();
  for (int slot = 0; slot < kTemplateSlots; ++slot) {
    file.Entry(slot, {static_cast<uint8_t>(17 + slot % 8 * 7),
                      static_cast<uint8_t>(16 + slot / 8 * 16), 6, 15});
  }
  Install(machine, file);
  ASSERT_EQ(machine.Symbols().entryCount, 64);
  // Two steps right: 62 to 63, the last slot, then round to 0.
  machine.Symbols().currentEntry = 62;
  machine.Type("Right Right Enter");
  EXPECT_TRUE(machine.Run(PickSymbol));
  EXPECT_EQ(machine.Symbols().currentEntry, 0);
  // Slot 0 lies at the picture's top-left corner, so the first held byte is the picture's first
  // byte.
  EXPECT_EQ(machine.app().hold.Rows()[0], machine.Symbols().Picture()[kViewWidthBytes * 0 + 0]);
}

TEST(SymbolPicker, StartsOnTheFirstSymbolWhenTheCurrentEntryIsPastTheList) {
  SymbolMachine machine;
  Install(machine, ThreeSymbols());
  // ThreeSymbols fills only slots 0 to 4, so 40 points at no symbol and the picker must fall back
  // to slot 0.
  machine.Symbols().currentEntry = 40;
  machine.Type("Enter");
  EXPECT_TRUE(machine.Run(PickSymbol));
  EXPECT_EQ(machine.Symbols().currentEntry, 0);
  EXPECT_EQ(machine.app().hold.Width(), kFirst.width + 1);
}

TEST(SymbolPicker, WithoutUsableSymbolsOnlyF1AndEscapeAct) {
  struct Case {
    const char* name;
    std::vector<Symbol> entries;
  };
  const Case cases[] = {
      {"empty", {}},
      {"only deleted entries", {kDeleted, kDeleted, kDeleted}},
      {"only hostile entries", {kOutside, {17, 16, 63, 128}, {20, 20, 0, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SymbolMachine machine;
    TemplateFile file = PatternedTemplate();
    for (size_t slot = 0; slot < c.entries.size(); ++slot) {
      file.Entry(static_cast<int>(slot), c.entries[slot]);
    }
    Install(machine, file);
    machine.Type("Right Left Enter F2 \"a\" Esc");
    Pick pick = Pick::Chosen;
    EXPECT_TRUE(machine.Run([&](App& app) { pick = PickSymbol(app); }));
    EXPECT_EQ(pick, Pick::Cancelled);
    // Every key was read, so the keys before Esc were taken and ignored, and none of them ended
    // the picker early. The single bell below shows that they did not ring it again either.
    EXPECT_FALSE(machine.machine.KeysLeft());
    EXPECT_EQ(machine.Prompt(kPromptRow1), "There are no symbols in this template to select from.");
    EXPECT_EQ(machine.Prompt(kPromptRow2),
              "Press [ESC] to abort, [F1] to load another symbol template");
    EXPECT_EQ(machine.machine.Bells(), 1u);
    EXPECT_TRUE(machine.app().hold.Empty());
    // The picture is shown as it is, with nothing highlighted.
    for (int k = 0; k < kViewHeightLines; ++k) {
      // One byte per line along a diagonal. The column starts again after 62 because the view has
      // more lines than byte columns.
      ASSERT_EQ(machine.Screen(16 + k, 17 + k % 62),
                machine.Symbols().Picture()[kViewWidthBytes * k + k % 62]);
    }
  }
}

// The picker offers only what it can step to: the slots counted in entryCount.
TEST(SymbolPicker, LooksForSymbolsOnlyInTheCountedSlots) {
  SymbolMachine machine;
  TemplateFile file = PatternedTemplate();
  file.Entry(0, kDeleted).Entry(1, kFirst);
  Install(machine, file);
  // Install counted both slots. Lowering the count afterwards leaves only the deleted entry in
  // reach, so Enter has nothing to choose and Esc cancels.
  machine.Symbols().entryCount = 1;  // the symbol in slot 1 is not counted yet
  machine.Type("Enter Esc");
  Pick pick = Pick::Chosen;
  EXPECT_TRUE(machine.Run([&](App& app) { pick = PickSymbol(app); }));
  EXPECT_EQ(pick, Pick::Cancelled);
  EXPECT_EQ(machine.Prompt(kPromptRow1), "There are no symbols in this template to select from.");
  EXPECT_TRUE(machine.app().hold.Empty());
}

TEST(SymbolPicker, F1LoadsAnotherTemplateAndPicksFromIt) {
  SymbolMachine machine;
  Install(machine, TemplateFile{});  // nothing to pick from
  TemplateFile birds = PatternedTemplate();
  birds.Entry(0, kThird);
  machine.machine.drive().WriteFile("BIRDS.SYM", birds.bytes);
  machine.Type("F1 Enter Enter");  // another template, the first file listed, its symbol
  Pick pick = Pick::Cancelled;
  EXPECT_TRUE(machine.Run([&](App& app) { pick = PickSymbol(app); }));
  EXPECT_EQ(pick, Pick::Chosen);
  const Template& symbols = machine.Symbols();
  // The name has a fixed layout, padded with blanks to eight characters before the extension, so
  // it is compared over its whole length.
  EXPECT_EQ(std::string(symbols.name.begin(), symbols.name.end()), "BIRDS   .sym");
  EXPECT_EQ(symbols.entryCount, 1);
  EXPECT_EQ(machine.app().hold.Width(), kThird.width + 1);
  EXPECT_EQ(machine.app().hold.Height(), kThird.height);
}

}  // namespace
}  // namespace vellomir
