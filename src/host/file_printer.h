// Printer port 0 into a host file: every byte the program sends, unchanged. The file is made
// (or emptied) when the first byte arrives, so a run that prints nothing leaves no file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/host_interfaces.h"

namespace vellomir {

constexpr uint8_t kPrinterReady = 0x90;    // selected, not busy
constexpr uint8_t kPrinterIoError = 0x08;  // not selected, I/O error

class FilePrinter : public PrinterSink {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  uint8_t Initialise() override { return failed_ ? kPrinterIoError : kPrinterReady; }
  uint8_t Send(uint8_t byte) override;
  // Writes out what is buffered; false when the file could not take it.
  bool Flush();
  // What went wrong, for a message when the run ends.
  const std::string& Error() const { return error_; }

 private:
  void Fail(const std::string& what);

  std::string path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
  std::string error_;
};

}  // namespace vellomir
