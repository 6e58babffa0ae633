#include "print/printer_table.h"

#include "platform/platform.h"

namespace vellomir {

TableRead ReadPrinterRecord(Platform& platform, uint8_t index, PrinterRecord& record) {
  const FileHandle handle = platform.OpenFile(kPrinterTableFileName);
  if (handle == kNoHandle) return TableRead::NotOpened;
  // Read into a blank record, so that no byte of the one held before survives a short file.
  PrinterRecord read;
  const uint32_t offset =
      kPrinterTableHeaderBytes + uint32_t{kPrinterRecordBytes} * PrinterIndexOf(index);
  if (platform.SeekFile(handle, offset)) {
    platform.ReadFile(handle, read.bytes.data(), read.bytes.size());
  }
  platform.CloseFile(handle);
  record = read;
  return TableRead::Read;
}

}  // namespace vellomir
