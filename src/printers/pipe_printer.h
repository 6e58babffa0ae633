// Printer port 0 into a command, one run of it per job: `/bin/sh -c COMMAND` gets the job's
// bytes on its standard input (for example "lp -d QUEUE -o raw" for a raw print queue). The
// command comes from the user's own command line only.
//
// A command that cannot be started, or that stops reading before the job is over, makes the
// printer not selected for the rest of that job: the error prompt appears and the job can only
// be abandoned; the next job starts the command afresh. A command that ends with a failure
// status after taking the whole job is reported when the run ends.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>

#include "printers/host_printer.h"

namespace vellomir {

class PipePrinter : public HostPrinter {
 public:
  explicit PipePrinter(std::string command) : command_(std::move(command)) {}
  ~PipePrinter() override;
  PipePrinter(const PipePrinter&) = delete;
  PipePrinter& operator=(const PipePrinter&) = delete;

  uint8_t Initialise() override;
  uint8_t Send(uint8_t byte) override { return SendBlock(&byte, 1).status; }
  PrinterTaken SendBlock(const uint8_t* bytes, size_t count) override;
  void Idle() override { EndJob(); }
  bool Finish() override;

 private:
  enum class Job : uint8_t { None, Running, Failed };

  bool Start();
  bool WriteHeld();
  // Closes the command's input and waits for it to end: how it failed, or empty.
  std::string CloseAndReap();
  void EndJob();
  void Fail(const std::string& what);

  std::string command_;
  Job job_ = Job::None;
  pid_t child_ = -1;
  int input_ = -1;  // the write end of the command's standard input
  std::array<uint8_t, 4096> held_{};
  size_t heldBytes_ = 0;
  bool failed_ = false;
};

}  // namespace vellomir
