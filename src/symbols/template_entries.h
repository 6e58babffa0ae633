// The symbol index of the active template: counting, tidying before a save, which entries the
// picker may offer, and copying a symbol into the hold buffer.
#pragma once

#include <cstdint>

#include "symbols/hold_buffer.h"
#include "symbols/template.h"

namespace vellomir {

// The number of slots before the first end marker (column 0), deleted ones included; 64 when
// there is none.
uint8_t CountEntries(const Template& symbols);

// Drops the deleted entries, carrying each to the end of the list where it becomes the end
// marker; the live ones keep their order. Slots past the new end keep their other bytes.
void RemoveDeletedEntries(Template& symbols);

// Puts the entries in reading order, by line and then by column; equal places keep their
// order.
void SortEntries(Template& symbols);

// An entry the picker offers: not deleted, not empty, its rectangle inside the picture
// (column 17.., column + width <= 79, line 16.., line + height <= 144) and its image with the
// blank byte column fitting the hold buffer. Anything else in a hand-made file is passed over
// like a deleted entry, so its rectangle is never read.
bool IsUsableSymbol(Symbol symbol);

// Whether any of the first entryCount slots holds a usable symbol.
bool HasUsableSymbol(const Template& symbols);

// The picker's way over the list, passing over whatever is not usable and wrapping at the
// ends. Settling keeps `currentEntry` where it is when that slot is usable, else moves it
// forwards (from slot 0 when it is past the list). Each leaves `currentEntry` on a usable
// slot, or at 0 when the template has none.
void SettleCurrentEntry(Template& symbols);
void StepToNextSymbol(Template& symbols);
void StepToPreviousSymbol(Template& symbols);

// The symbol's rectangle of the picture into the hold buffer, one blank byte wider than the
// entry (room for fine moves to the right), with dotShift 0. The entry must be usable.
void HoldSymbol(const Template& symbols, Symbol symbol, HoldBuffer& hold);

}  // namespace vellomir
