// The symbol index: counting, tidying for a save, which entries the picker offers and how it
// steps over them, and a symbol's way into the hold buffer.
#include "symbols/template_entries.h"

#include <gtest/gtest.h>

#include <vector>

#include "symbol_machine.h"

namespace vellomir {
namespace {

// Only the column marks the entry as deleted. Its line and size are ordinary values, so code that
// judged an entry by those alone would take it for a live symbol.
constexpr Symbol kDeleted{kSymbolDeletedColumn, 50, 2, 2};

// Fills the slots from 0 upwards and leaves the rest as a new Template has them. Those must read
// as end markers, because the count comes from CountEntries and not from the size of the list.
Template WithEntries(const std::vector<Symbol>& entries) {
  Template symbols;
  for (size_t slot = 0; slot < entries.size(); ++slot) {
    symbols.SetEntry(static_cast<int>(slot), entries[slot]);
  }
  symbols.entryCount = CountEntries(symbols);
  return symbols;
}

// Trusts entryCount and does not look for the end marker, so a test that removes entries has to
// recount before it calls this.
std::vector<Symbol> EntriesOf(const Template& symbols) {
  std::vector<Symbol> entries;
  for (int slot = 0; slot < symbols.entryCount; ++slot) entries.push_back(symbols.Entry(slot));
  return entries;
}

TEST(TemplateEntries, CountStopsAtTheEndMarkerOrAfterAllSlots) {
  EXPECT_EQ(WithEntries({}).entryCount, 0);
  // A deleted entry still takes up its slot: the count runs past the one in the middle and gives
  // 3, not 2.
  EXPECT_EQ(WithEntries({{20, 16, 2, 2}, kDeleted, {30, 16, 2, 2}}).entryCount, 3);
  std::vector<Symbol> full(kTemplateSlots, Symbol{20, 16, 1, 1});
  // With all 64 slots taken there is no end marker to find, so the count has to stop at the slot
  // limit.
  EXPECT_EQ(WithEntries(full).entryCount, 64);
}

TEST(TemplateEntries, TidyingDropsDeletedEntriesAndSortsByLineThenColumn) {
  const Symbol a{40, 60, 3, 4}, b{20, 20, 2, 2}, c{30, 60, 1, 1};
  Template symbols = WithEntries({a, kDeleted, b, kDeleted, c});
  RemoveDeletedEntries(symbols);
  symbols.entryCount = CountEntries(symbols);
  // Removal on its own closes the gaps and keeps the order the entries had. The sorting is left to
  // SortEntries.
  EXPECT_EQ(EntriesOf(symbols), (std::vector<Symbol>{a, b, c}));
  EXPECT_EQ(symbols.Entry(3).column, kSymbolEndColumn);
  SortEntries(symbols);
  EXPECT_EQ(EntriesOf(symbols), (std::vector<Symbol>{b, c, a}));
}

TEST(TemplateEntries, TidyingKeepsTheOrderOfSymbolsAtTheSamePlace) {
  const Symbol first{30, 40, 2, 2}, second{30, 40, 5, 6}, before{17, 40, 1, 1};
  Template symbols = WithEntries({first, kDeleted, second, before});
  RemoveDeletedEntries(symbols);
  SortEntries(symbols);
  symbols.entryCount = CountEntries(symbols);
  EXPECT_EQ(EntriesOf(symbols), (std::vector<Symbol>{before, first, second}));
}

TEST(TemplateEntries, TidyingAFullIndexMakesTheLastSlotTheEndMarker) {
  // This index starts without an end marker. Removing 2 of its 64 entries must create one, or the
  // count below would run to 64 again instead of stopping at 62.
  std::vector<Symbol> full(kTemplateSlots, Symbol{20, 16, 1, 1});
  full[10] = kDeleted;
  full[63] = kDeleted;
  Template symbols = WithEntries(full);
  RemoveDeletedEntries(symbols);
  EXPECT_EQ(CountEntries(symbols), 62);
}

TEST(TemplateEntries, OnlyEntriesInsideThePictureThatFitTheHoldBufferAreUsable) {
  struct Case {
    Symbol symbol;
    bool usable;
  };
  const Case cases[] = {
      {{17, 16, 32, 64}, true},
      {{17, 16, 60, 128}, true},  // 61 x 128 with its blank column: 7,808 bytes
      {{17, 16, 62, 125}, true},  // 63 x 125: 7,875 bytes
      {{78, 143, 1, 1}, true},
      {{kSymbolDeletedColumn, 16, 2, 2}, false},
      {{16, 16, 2, 2}, false},   // left of the view
      {{17, 15, 2, 2}, false},   // above it
      {{70, 16, 10, 2}, false},  // past its right edge
      {{17, 140, 2, 5}, false},  // past its bottom
      {{200, 250, 200, 200}, false},
      {{20, 20, 0, 5}, false},  // nothing to show
      {{20, 20, 5, 0}, false},
      {{17, 16, 61, 128}, true},  // 62 x 128
      {{17, 16, 62, 128}, true},  // 63 x 128: the whole view and its blank column, 8,064 bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.symbol));
    EXPECT_EQ(IsUsableSymbol(c.symbol), c.usable);
  }
}

TEST(TemplateEntries, StepsWrapAndPassOverWhatIsNotUsable) {
  // The second one starts inside the view but ends at column 75 + 9 - 1 = 83, past the right edge,
  // so it is skipped like a deleted entry although its column holds no marker.
  const Symbol live{20, 20, 2, 2}, outside{75, 20, 9, 2};
  // The usable slots are 1, 3 and 5. Both ends of the index are deleted entries, so a wrap has to
  // go on searching after it comes round.
  Template symbols = WithEntries({kDeleted, live, outside, live, kDeleted, live, kDeleted});
  struct Case {
    const char* name;
    uint8_t from;
    void (*step)(Template&);
    uint8_t to;
  };
  // Settling keeps a usable slot and otherwise searches forwards: from 6 it wraps to 0, which is
  // deleted, and stops at 1. Stepping leaves even a usable slot: back from 1 it passes 0, wraps to
  // 6 and stops at 5.
  const Case cases[] = {
      {"settle on a usable slot", 3, SettleCurrentEntry, 3},
      {"settle forwards past a deleted one", 4, SettleCurrentEntry, 5},
      {"settle wraps past the end", 6, SettleCurrentEntry, 1},
      {"settle past the count starts again", 40, SettleCurrentEntry, 1},
      {"next passes over the hostile entry", 1, StepToNextSymbol, 3},
      {"next from the last wraps to the first", 5, StepToNextSymbol, 1},
      {"previous passes over deleted ones", 5, StepToPreviousSymbol, 3},
      {"previous from the first wraps to the last", 1, StepToPreviousSymbol, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    symbols.currentEntry = c.from;
    c.step(symbols);
    EXPECT_EQ(symbols.currentEntry, c.to);
  }
}

TEST(TemplateEntries, StepsOverAFullIndexWrapBetweenTheLastAndTheFirstSlot) {
  // With every slot usable, a step is a move by one. The wrap from 63 to 0 has to come from the
  // entry count, as a uint8_t would go on to 64.
  Template symbols = WithEntries(std::vector<Symbol>(kTemplateSlots, Symbol{20, 20, 2, 2}));
  symbols.currentEntry = 63;
  StepToNextSymbol(symbols);
  EXPECT_EQ(symbols.currentEntry, 0);
  StepToPreviousSymbol(symbols);
  EXPECT_EQ(symbols.currentEntry, 63);
}

TEST(TemplateEntries, AHeldSymbolGetsABlankByteColumn) {
  testing::TemplateFile file;
  const Symbol symbol{77, 142, 2, 2};  // the picture's bottom-right corner
  file.Drawn(symbol, 0xFF);
  Template symbols;
  std::copy(file.bytes.begin(), file.bytes.end(), symbols.file.begin());
  HoldBuffer hold;
  // The shift and the 0x55 bytes stand for an earlier image. They show that HoldSymbol resets the
  // shift and writes the blank column itself instead of relying on a cleared buffer.
  hold.dotShift = 4;
  hold.storage.fill(0x55);
  HoldSymbol(symbols, symbol, hold);
  EXPECT_EQ(hold.Width(), 3);
  EXPECT_EQ(hold.Height(), 2);
  EXPECT_EQ(hold.dotShift, 0);
  // Two rows of 3 bytes each: two from the picture, then the blank one.
  EXPECT_EQ(std::vector<uint8_t>(hold.Rows(), hold.Rows() + 6),
            (std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00}));
}

}  // namespace
}  // namespace vellomir
