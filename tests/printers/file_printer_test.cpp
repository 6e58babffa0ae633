/*
 * Sends bytes through a FilePrinter into a temporary folder and reads the file back, zero bytes
 * and line feeds included, then aims one at a folder that does not exist.
 */
#include "printers/file_printer.h"

#include <gtest/gtest.h>

#include "support/temp_drive.h"

namespace vellomir {
namespace {

TEST(FilePrinter_Send, WritesEveryByteUnchangedIntoAFileMadeAtTheFirstByte) {
  testing::TempDrive folder;
  {
    FilePrinter printer((folder / "out.prn").string());
    EXPECT_EQ(printer.Initialise(), kPrinterReady);
    EXPECT_FALSE(folder.Exists("out.prn"));  // nothing printed, no file
    for (int byte : {0x1B, 0x40, 0x00, 0xFF, 0x0A}) EXPECT_EQ(printer.Send(uint8_t(byte)), 0x90);
    EXPECT_TRUE(printer.Finish());
  }
  EXPECT_EQ(folder.ReadFile("out.prn"), (std::vector<uint8_t>{0x1B, 0x40, 0x00, 0xFF, 0x0A}));
}

TEST(FilePrinter_Send, AFileThatCannotBeMadeIsAnIoError) {
  testing::TempDrive folder;
  FilePrinter printer((folder / "missing" / "out.prn").string());
  EXPECT_EQ(printer.Send('A'), kPrinterIoError);
  // The failure shows in every call: Send and Initialise return the error status, Finish returns
  // false and Error names the file.
  EXPECT_EQ(printer.Initialise(), kPrinterIoError);
  EXPECT_FALSE(printer.Finish());
  EXPECT_NE(printer.Error().find("out.prn"), std::string::npos);
}

}  // namespace
}  // namespace vellomir
