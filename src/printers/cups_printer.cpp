/*
 * Collects printed bytes into a sheet and hands it to libcups as a PDF. Send opens a job with the
 * first byte; EndJob then passes the sheet to SendJob at once or, inside a document, adds it to
 * document_ and leaves the job open until EndDocument. The methods share job_, which is nonzero
 * from CreateJob to SendJob. A refusal in CreateJob only turns the byte away, while a failure in
 * SendJob sets failed_, which Finish reports.
 */
#include "printers/cups_printer.h"

#include <cups/cups.h>

#include <vector>

#include "printers/pdf_sheet.h"
#include "printers/print_system.h"

namespace vellomir {
namespace {

constexpr char kJobTitle[] = "vellomir";
constexpr char kDocumentName[] = "vellomir.pdf";
constexpr char kPortrait[] = "3";  // orientation-requested: portrait

std::string SchedulerReason() {
  const char* reason = cupsLastErrorString();
  return reason && *reason ? reason : "the scheduler gave no reason";
}

}  // namespace

CupsPrinter::~CupsPrinter() {
  EndJob();
  EndDocument();
}

uint8_t CupsPrinter::Initialise() {
  EndJob();
  return kPrinterReady;
}

uint8_t CupsPrinter::Send(uint8_t byte) {
  if (job_ == 0 && !CreateJob()) return kPrinterIoError;
  printer_.Take(byte);
  return kPrinterReady;
}

bool CupsPrinter::Finish() {
  EndJob();
  EndDocument();
  return !failed_;
}

bool CupsPrinter::CreateJob() {
  // The destination first: for a queue it does not know, the scheduler's answer to a job
  // names no reason of use.
  cups_dest_t* destination =
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr);
  if (!destination) {
    // IPP's client errors lie below the server errors, which start at 0500h: not-found, 0406h,
    // counts as an answer about the queue, while 0500h and up give the scheduler's own reason.
    const bool answered = cupsLastError() < IPP_STATUS_ERROR_INTERNAL;
    const std::string why = !answered          ? SchedulerReason()
                            : queue_.empty() ? "no default destination"
                                             : "no such queue";
    SetError("printer cups:" + queue_ + ": " + why);
    return false;
  }
  // Copied before the destination is freed; with an empty queue_ this is the default queue's real
  // name.
  jobQueue_ = destination->name;
  cupsFreeDests(1, destination);
  cups_option_t* options = nullptr;
  int count = cupsAddOption("print-scaling", "none", 0, &options);
  count = cupsAddOption("orientation-requested", kPortrait, count, &options);
  count = cupsAddOption("media", PaperMedia(paper_), count, &options);
  job_ = cupsCreateJob(CUPS_HTTP_DEFAULT, jobQueue_.c_str(), kJobTitle, count, options);
  cupsFreeOptions(count, options);
  if (job_ == 0) {
    SetError("printer cups:" + jobQueue_ + ": " + SchedulerReason());
    return false;
  }
  return true;
}

void CupsPrinter::BeginDocument(const DocumentInfo& info) {
  EndJob();
  EndDocument();
  document_ = MakeSheetPdf(paper_, info);
}

void CupsPrinter::EndDocument() {
  if (!document_) return;
  // While document_ is still set, so that the last sheet joins the others instead of going out
  // alone.
  EndJob();
  std::vector<uint8_t> bytes;
  const bool encoded = job_ != 0 && document_->Write(bytes);
  document_.reset();
  if (job_ != 0) SendJob(encoded, bytes);
}

void CupsPrinter::EndJob() {
  // No byte has been taken since the last job, so there is no sheet to send.
  if (job_ == 0) {
    printer_.Reset();
    return;
  }
  // job_ stays set, so the next sheet's bytes go into the same job.
  if (document_) {
    document_->Add(printer_);  // a failure shows when the document is written
    printer_.Reset();
    return;
  }
  std::vector<uint8_t> bytes;
  const bool encoded = EncodeSheetPdf(printer_, paper_, bytes);
  printer_.Reset();
  SendJob(encoded, bytes);
}

void CupsPrinter::SendJob(bool encoded, const std::vector<uint8_t>& bytes) {
  const char* queue = jobQueue_.c_str();
  const int job = job_;
  // Cleared before anything can fail: on every way out the next byte opens a new job.
  job_ = 0;
  if (!encoded) {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue, job, 0);
    Fail("cannot make the PDF");
    return;
  }
  bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue, job, kDocumentName,
                                CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
  if (sent) {
    const bool written =
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(bytes.data()),
                             bytes.size()) == HTTP_STATUS_CONTINUE;
    // Ended after a failed write too, so the scheduler's answer is read.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue) == IPP_STATUS_OK;
    sent = written && finished;
  }
  if (!sent) {
    // Before the cancel, whose own result would replace the error text read here.
    Fail("job " + std::to_string(job) + ": " + SchedulerReason());
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue, job, 0);
    return;
  }
  lastJob_ = job;
  std::string where = jobQueue_;
  where += '-';
  where += std::to_string(job);
  std::string notice = "Sent to CUPS queue ";
  notice += jobQueue_ + ", job " + std::to_string(job);
  Delivered({where, notice});
}

void CupsPrinter::Fail(const std::string& what) {
  // Never cleared, so one lost job makes every later Finish return false.
  failed_ = true;
  Fault("printer cups:" + jobQueue_ + ": " + what);
}

std::unique_ptr<HostPrinter> MakeCupsPrinter(std::string queue, Paper paper, int waitMillis) {
  return std::make_unique<CupsPrinter>(std::move(queue), paper, waitMillis);
}

}  // namespace vellomir
