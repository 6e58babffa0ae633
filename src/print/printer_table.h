// Reading one model's record from the printer table "printers.dat": a 32-byte header, then
// twelve records of 24 bytes. The program never writes the file.
#pragma once

#include <cstdint>

#include "print/printer_record.h"

namespace vellomir {

class Platform;

constexpr char kPrinterTableFileName[] = "printers.dat";

// The printer index a settings byte stands for. The table holds twelve models, so a byte
// above 11 names none of them and is taken as 0: PrinterIndexOf(12) == 0.
constexpr uint8_t PrinterIndexOf(uint8_t settingsByte) {
  return settingsByte < kPrinterModels ? settingsByte : 0;
}

enum class TableRead : uint8_t { Read, NotOpened };

// Reads record `index` (0..11) from offset 32 + 24 x index into `record`. What a short file
// does not supply is zero, so the strings it cuts off are empty. A table that cannot be
// opened leaves `record` as it was.
TableRead ReadPrinterRecord(Platform& platform, uint8_t index, PrinterRecord& record);

}  // namespace vellomir
