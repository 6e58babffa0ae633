#include "symbols/template_entries.h"

#include <cstring>

namespace vellomir {
namespace {

constexpr int kPastViewColumn = kViewRightColumn + 1;  // 79
constexpr int kPastViewLine = kViewBottomLine + 1;     // 144

int EndSlot(const Template& symbols) {
  return CountEntries(symbols);
}

void SwapEntries(Template& symbols, int slot, int other) {
  const Symbol first = symbols.Entry(slot);
  symbols.SetEntry(slot, symbols.Entry(other));
  symbols.SetEntry(other, first);
}

bool ComesBefore(Symbol first, Symbol second) {
  return first.line < second.line || (first.line == second.line && first.column < second.column);
}

// One pass over the list: the first deleted entry is carried to the end and becomes the end
// marker. True when it had to be exchanged with a later entry.
bool DropFirstDeleted(Template& symbols) {
  const int end = EndSlot(symbols);
  int slot = 0;
  while (slot < end && symbols.Entry(slot).column != kSymbolDeletedColumn) ++slot;
  if (slot == end) return false;
  bool exchanged = false;
  for (; slot + 1 < end; ++slot) {
    SwapEntries(symbols, slot, slot + 1);
    exchanged = true;
  }
  Symbol dropped = symbols.Entry(slot);
  dropped.column = kSymbolEndColumn;
  symbols.SetEntry(slot, dropped);
  return exchanged;
}

}  // namespace

uint8_t CountEntries(const Template& symbols) {
  int count = 0;
  while (count < kTemplateSlots && symbols.Entry(count).column != kSymbolEndColumn) ++count;
  return static_cast<uint8_t>(count);
}

void RemoveDeletedEntries(Template& symbols) {
  // A pass without an exchange has made the last entry the end marker: nothing deleted is
  // left before it.
  while (DropFirstDeleted(symbols)) {
  }
}

void SortEntries(Template& symbols) {
  const int end = EndSlot(symbols);
  for (bool exchanged = true; exchanged;) {
    exchanged = false;
    for (int slot = 0; slot + 1 < end; ++slot) {
      if (ComesBefore(symbols.Entry(slot + 1), symbols.Entry(slot))) {
        SwapEntries(symbols, slot, slot + 1);
        exchanged = true;
      }
    }
  }
}

bool IsUsableSymbol(Symbol symbol) {
  return symbol.column >= kViewLeftColumn && symbol.line >= kViewTopLine && symbol.width > 0 &&
         symbol.height > 0 && symbol.column + symbol.width <= kPastViewColumn &&
         symbol.line + symbol.height <= kPastViewLine &&
         FitsHoldBuffer(symbol.width + 1, symbol.height);
}

bool HasUsableSymbol(const Template& symbols) {
  // The slots the picker steps through, so that a symbol found here is one it can reach.
  for (int slot = 0; slot < symbols.entryCount; ++slot) {
    if (IsUsableSymbol(symbols.Entry(slot))) return true;
  }
  return false;
}

void SettleCurrentEntry(Template& symbols) {
  const int count = symbols.entryCount;
  if (symbols.currentEntry >= count) symbols.currentEntry = 0;
  // At most one round: a template without a usable symbol ends where it began.
  for (int tries = 0; tries < count; ++tries) {
    if (IsUsableSymbol(symbols.Entry(symbols.currentEntry))) return;
    symbols.currentEntry = static_cast<uint8_t>((symbols.currentEntry + 1) % count);
  }
  symbols.currentEntry = 0;
}

void StepToNextSymbol(Template& symbols) {
  const int count = symbols.entryCount;
  if (count == 0) return;
  symbols.currentEntry = static_cast<uint8_t>((symbols.currentEntry + 1) % count);
  SettleCurrentEntry(symbols);
}

void StepToPreviousSymbol(Template& symbols) {
  const int count = symbols.entryCount;
  if (count == 0) return;
  int slot = symbols.currentEntry < count ? symbols.currentEntry : 0;
  for (int tries = 0; tries < count; ++tries) {
    slot = (slot + count - 1) % count;
    if (IsUsableSymbol(symbols.Entry(slot))) break;
  }
  symbols.currentEntry = static_cast<uint8_t>(slot);
  SettleCurrentEntry(symbols);
}

void HoldSymbol(const Template& symbols, Symbol symbol, HoldBuffer& hold) {
  const int heldWidth = symbol.width + 1;
  const uint8_t* source = symbols.Picture() + kViewWidthBytes * (symbol.line - kViewTopLine) +
                          (symbol.column - kViewLeftColumn);
  for (int y = 0; y < symbol.height; ++y) {
    uint8_t* row = hold.Rows() + heldWidth * y;
    std::memcpy(row, source + kViewWidthBytes * y, symbol.width);
    row[symbol.width] = 0;
  }
  hold.SetSize(static_cast<uint8_t>(heldWidth), symbol.height);
  hold.dotShift = 0;
}

}  // namespace vellomir
