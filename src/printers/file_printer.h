// Printer port 0 into a host file: every byte the program sends, unchanged, job after job.
// The file is made (or emptied) when the first byte arrives, so a run that prints nothing
// leaves no file. A FIFO works too: one with no reader, or whose reader goes away, refuses
// the byte (not selected) for the rest of the run, as a file on a full disk does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "printers/host_printer.h"

namespace vellomir {

class FilePrinter : public HostPrinter {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  uint8_t Initialise() override { return failed_ ? kPrinterIoError : kPrinterReady; }
  uint8_t Send(uint8_t byte) override { return SendBlock(&byte, 1).status; }
  PrinterTaken SendBlock(const uint8_t* bytes, size_t count) override;
  // Writes out what is buffered; false when the file could not take it.
  bool Flush();
  // A job's end: its bytes go out now, not when the run ends.
  void Idle() override { Flush(); }
  bool Finish() override { return Flush(); }

 private:
  bool Open();
  void Fail(const std::string& what);

  std::string path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

}  // namespace vellomir
