// Printer port 0 into a command, one run of it per job: `/bin/sh -c COMMAND` gets the job's
// bytes on its standard input (for example "lp -d QUEUE -o raw" for a raw print queue). The
// command comes from the user's own command line only.
//
// A command that cannot be started, or that stops reading before the job is over, makes the
// printer not selected for the rest of that job: the error prompt appears and the job can only
// be abandoned; the next job starts the command afresh. A command that takes nothing for the
// wait refuses the byte until it takes it (the error prompt, where a key tries again). When
// the job closes, the command must read what is left within the wait; one that ends with a
// failure status, or before reading it all, is the job's fault. A command still running then
// is not waited for.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "printers/host_printer.h"

namespace vellomir {

class PipePrinter : public HostPrinter {
 public:
  explicit PipePrinter(std::string command, int waitMillis = kPrinterWaitSeconds * 1000)
      : command_(std::move(command)), waitMillis_(waitMillis) {}
  ~PipePrinter() override;
  PipePrinter(const PipePrinter&) = delete;
  PipePrinter& operator=(const PipePrinter&) = delete;

  uint8_t Initialise() override;
  uint8_t Send(uint8_t byte) override { return SendBlock(&byte, 1).status; }
  PrinterTaken SendBlock(const uint8_t* bytes, size_t count) override;
  // A job whose byte waits at the error prompt goes on after it.
  void Idle() override {
    if (!stalled_) EndJob();
  }
  std::string CloseJob() override;
  bool Finish() override;

 private:
  enum class Job : uint8_t { None, Running, Failed };
  enum class Reap : uint8_t { Wait, Later };

  bool Start();
  bool WriteHeld();
  // Closes the command's input and waits, at most the wait, for it to end: how it failed, or
  // empty (a command still running, or not waited for, is reaped later).
  std::string CloseAndReap(Reap reap);
  void ReapStragglers();
  void EndJob();
  void Fail(const std::string& what);
  std::string TookNothing() const;

  std::string command_;
  int waitMillis_;
  Job job_ = Job::None;
  bool stalled_ = false;  // the command took nothing for the wait
  pid_t child_ = -1;
  int input_ = -1;  // the write end of the command's standard input, non-blocking
  std::array<uint8_t, 4096> held_{};
  size_t heldBytes_ = 0;
  std::vector<pid_t> stragglers_;  // commands still running after their job closed
  bool failed_ = false;
};

}  // namespace vellomir
