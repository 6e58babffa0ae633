// The command strings of the chosen printer model, as loaded from the printer table: three
// zero-ended fields of 8 bytes (at most 7 command bytes each).
#pragma once

#include <array>
#include <cstdint>

namespace vellomir {

constexpr int kPrinterTableHeaderBytes = 32;
constexpr int kPrinterRecordBytes = 24;
constexpr int kPrinterFieldBytes = 8;
constexpr int kPrinterModels = 12;

struct PrinterRecord {
  std::array<uint8_t, kPrinterRecordBytes> bytes{};

  const uint8_t* BandHeader() const { return bytes.data(); }
  const uint8_t* JobStart() const { return bytes.data() + kPrinterFieldBytes; }
  const uint8_t* JobEnd() const { return bytes.data() + 2 * kPrinterFieldBytes; }
};

}  // namespace vellomir
