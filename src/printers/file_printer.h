// Printer port 0 into a host file: every byte the program sends, unchanged, job after job.
// The file is made (or emptied) when the first byte arrives, so a run that prints nothing
// leaves no file. A FIFO works too: one with no reader, or whose reader goes away, refuses
// the byte (not selected) for the rest of the run, as a file on a full disk does; one whose
// reader takes nothing for the wait refuses it until the reader takes it.
#pragma once

#include <cstdint>
#include <string>

#include "printers/host_printer.h"

namespace vellomir {

class FilePrinter : public HostPrinter {
 public:
  explicit FilePrinter(std::string path, int waitMillis = kPrinterWaitSeconds * 1000)
      : path_(std::move(path)), waitMillis_(waitMillis) {}
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  uint8_t Initialise() override { return failed_ ? kPrinterIoError : kPrinterReady; }
  uint8_t Send(uint8_t byte) override { return SendBlock(&byte, 1).status; }
  // Straight to the file, unbuffered: a job's bytes are out when the job ends.
  PrinterTaken SendBlock(const uint8_t* bytes, size_t count) override;
  // Closes the file; false when something sent could not be written.
  bool Finish() override;

 private:
  bool Open();
  void Fail(const std::string& what);

  std::string path_;
  int waitMillis_;
  int descriptor_ = -1;
  bool failed_ = false;
};

}  // namespace vellomir
