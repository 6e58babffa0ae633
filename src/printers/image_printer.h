// The virtual printer as printer port 0: each job printed on a sheet of its own and written as
// a 1-bit PNG (black ink on white, 360 pixels per inch stated in the file) named
// print-0001.png, print-0002.png, ... in the folder, never over a file that is there.
#pragma once

#include <cstdint>
#include <string>

#include "printers/host_printer.h"
#include "printers/virtual_printer.h"

namespace vellomir {

class ImagePrinter : public HostPrinter {
 public:
  explicit ImagePrinter(std::string folder) : folder_(std::move(folder)) {}

  uint8_t Initialise() override;
  uint8_t Send(uint8_t byte) override;
  PrinterTaken SendBlock(const uint8_t* bytes, size_t count) override;
  void Idle() override { EndJob(); }
  bool Finish() override;

  // The file the last job went to; empty before the first.
  const std::string& LastPicture() const { return lastPicture_; }

 private:
  void EndJob();

  std::string folder_;
  VirtualPrinter printer_;
  int nextNumber_ = 1;
  bool failed_ = false;
  std::string lastPicture_;
};

enum class SheetWrite : uint8_t { Written, NameTaken, Failed };

// Writes the sheet as a PNG at `path`, only if no file is there yet (else NameTaken).
SheetWrite WriteSheetPng(const VirtualPrinter& sheet, const std::string& path);

}  // namespace vellomir
