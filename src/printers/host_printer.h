// Printer port 0 on the host: where the bytes go, by the --printer destination.
//   image:DIR     the virtual printer: one PNG of the printed sheet per job in DIR
//   pdf:DIR       the same sheet as a PDF on the destination's paper, one per job in DIR
//   cups:QUEUE    that PDF to a CUPS queue, or to the default destination when QUEUE is empty
//   file:PATH     every byte unchanged into PATH, job after job (a plain PATH means the same)
//   device:PATH   every byte to a printer device such as /dev/usb/lp0
//   pipe:COMMAND  /bin/sh -c COMMAND for each job, the job's bytes on its standard input
// The port has no job boundary: a job begins at the port's initialise or at the first byte
// after one ended, and ends when the program next waits for a key (PrinterSink::Idle), at the
// next initialise, or when the run ends.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host_interfaces.h"
#include "printers/paper.h"
#include "printers/pdf_sheet.h"
#include "printers/printer_wait.h"

namespace vellomir {

constexpr uint8_t kPrinterReady = 0x90;    // selected, not busy
constexpr uint8_t kPrinterIoError = 0x08;  // not selected, I/O error

// A reader that goes away (a pipe or FIFO closed, a device unplugged) must make a failed
// write, a byte the printer did not take, never the end of the process: main calls this
// first, and every printer again, for the programs that make one without main.
void IgnoreBrokenPipes();

// Opens `path` for writing without waiting: a FIFO with no reader is refused (ENXIO) instead
// of holding the program until one comes. The descriptor stays non-blocking: write to it with
// printer_wait.h's WriteWithin. `extraFlags` adds O_CREAT, O_TRUNC and the like. -1 with errno
// set when it fails.
int OpenPrinterPath(const std::string& path, int extraFlags);

// Where a job went: `where` for a script (the file's path, or the CUPS request id
// "OFFICE-17"), `notice` for the user ("Printed to print-0003.pdf").
struct Delivery {
  std::string where;
  std::string notice;
};

class HostPrinter : public PrinterSink {
 public:
  HostPrinter() { IgnoreBrokenPipes(); }
  // Ends the job in progress; false when something sent could not be delivered in the run.
  virtual bool Finish() = 0;
  // What went wrong, for a message when the run ends; empty when nothing did.
  const std::string& Error() const { return error_; }

  // The jobs until EndDocument are the pages of one document with these properties where
  // the destination makes documents (pdf: one file, cups: one job); elsewhere each job stays
  // one of its own. EndDocument delivers it.
  virtual void BeginDocument(const DocumentInfo& info) { (void)info; }
  virtual void EndDocument() {}

  // Ends the job (Idle) and gives what went wrong in delivering it (Fault), once.
  std::string CloseJob() override;

  // Every job delivered in the run, in order.
  const std::vector<Delivery>& Deliveries() const { return deliveries_; }
  std::string TakeReport() override;

 protected:
  void SetError(std::string what) {
    if (error_.empty()) error_ = std::move(what);
  }
  // A job that could not be delivered: the run's error, and said when the job is closed.
  void Fault(const std::string& what) {
    SetError(what);
    if (fault_.empty()) fault_ = what;
  }
  void Delivered(Delivery delivery) { deliveries_.push_back(std::move(delivery)); }

 private:
  std::string error_;
  std::string fault_;  // since the last CloseJob
  std::vector<Delivery> deliveries_;
  size_t reported_ = 0;  // deliveries told to the platform
};

enum class PrinterKind : uint8_t { Image, Pdf, Cups, File, Device, Pipe };

struct PrinterDestination {
  PrinterKind kind = PrinterKind::Image;
  std::string target = ".";   // the folder, queue, path or command
  std::optional<Paper> paper;  // for pdf: and cups:; unset, the system's (SystemPaper)
  // How long file:, device:, pipe: and cups: may take nothing before the byte is refused.
  int waitSeconds = kPrinterWaitSeconds;
};

// Reads "image:DIR", "pdf:DIR", "cups:QUEUE", "file:PATH", "device:PATH", "pipe:COMMAND" or a
// plain file path. False, with `error` set, when the part after the colon is empty (but for
// cups:, the default destination). The paper is left as it was.
bool ParsePrinterDestination(const std::string& text, PrinterDestination& destination,
                             std::string& error);

// The printer for a destination; null, with `error` set, when image:'s or pdf:'s folder is
// not one.
std::unique_ptr<HostPrinter> MakeHostPrinter(const PrinterDestination& destination,
                                             std::string& error);

}  // namespace vellomir
