// The virtual printer's interpreter: any byte stream, then every row of the sheet it made read.
#include <cstdlib>

#include "printers/virtual_printer.h"

using namespace vellomir;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  VirtualPrinter printer;
  printer.Take(data, size);
  if (printer.RowsMade() > VirtualPrinter::kMaxSheetPixels ||
      printer.HeightPixels() > VirtualPrinter::kMaxSheetPixels) {
    std::abort();
  }
  unsigned ink = 0;
  for (int y = 0; y < printer.RowsMade(); ++y) {
    const uint8_t* row = printer.Row(y);
    for (int i = 0; i < VirtualPrinter::kRowBytes; ++i) ink += row[i];
  }
  printer.Ink(0, 0);
  printer.Ink(VirtualPrinter::kSheetWidthPixels - 1, printer.HeightPixels() - 1);
  printer.Reset();
  return static_cast<int>(ink & 0);
}
