// Printer port 0 into a CUPS queue: each job's sheet, as the PDF of pdf_sheet.h, goes to the
// queue (the default destination when none is named) through libcups, with the options that
// keep the print system from fitting or turning it: print-scaling=none,
// orientation-requested=portrait and the paper's media. So the page comes out of an office
// printer at the size and place the dot-matrix printer would have printed it.
//
// The scheduler's job is made at the job's first byte: a queue that does not exist or does
// not accept jobs, or a scheduler that does not answer, refuses that byte (not selected), so
// the error prompt comes up and any other key asks the scheduler again; nothing the program
// sent is lost. The document follows when the job ends; a failure then is reported when the
// run ends. Every call waits only for the scheduler's answer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printers/host_printer.h"
#include "printers/paper.h"
#include "printers/pdf_sheet.h"
#include "printers/virtual_printer.h"

namespace vellomir {

class CupsPrinter : public HostPrinter {
 public:
  CupsPrinter(std::string queue, Paper paper, int waitMillis = kPrinterWaitSeconds * 1000)
      : queue_(std::move(queue)), paper_(paper), waitMillis_(waitMillis) {}
  ~CupsPrinter() override;
  CupsPrinter(const CupsPrinter&) = delete;
  CupsPrinter& operator=(const CupsPrinter&) = delete;

  uint8_t Initialise() override;
  uint8_t Send(uint8_t byte) override;
  void Idle() override { EndJob(); }
  bool Finish() override;
  void BeginDocument(const DocumentInfo& info) override;
  void EndDocument() override;

  // The scheduler's number for the last job sent whole; 0 before the first.
  int LastJob() const { return lastJob_; }

 private:
  bool CreateJob();
  void EndJob();
  // The open job's document (`bytes`, or the failure to make them) to the scheduler.
  void SendJob(bool encoded, const std::vector<uint8_t>& bytes);
  void Fail(const std::string& what);

  std::string queue_;  // empty: the default destination
  Paper paper_;
  int waitMillis_;  // for the scheduler's answer
  VirtualPrinter printer_;
  std::string jobQueue_;  // the queue the open job is on
  int job_ = 0;           // the open job on the scheduler; 0 when none
  int lastJob_ = 0;
  bool failed_ = false;
  // Between BeginDocument and EndDocument the jobs' sheets gather here, for one job.
  std::unique_ptr<SheetPdf> document_;
};

}  // namespace vellomir
