// The names of the twelve printer models, in the order of their records in the printer table.
#pragma once

#include <cstdint>

#include "print/printer_record.h"
#include "print/printer_table.h"

namespace vellomir {

// Each name is 20 characters padded with blanks and ended by '$' for DOS string output.
constexpr int kPrinterNameChars = 20;
constexpr int kPrinterNameBytes = kPrinterNameChars + 1;

extern const char kPrinterNames[kPrinterModels * kPrinterNameBytes + 1];

// Name `index` (0..11) lies at 21 x index in the table: PrinterName(3) is "Epson FX ... $".
// Above 11 it is name 0, as for the record.
inline const char* PrinterName(uint8_t index) {
  return kPrinterNames + kPrinterNameBytes * PrinterIndexOf(index);
}

}  // namespace vellomir
