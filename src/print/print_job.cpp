/*
 * Prints the page band by band through one PrintStream, whose abandoned flag is the job's stop
 * signal. SendBands puts each band's columns between the record's strings, and SendPrinterByte
 * repeats a refused byte until it is taken or ESC gives up. From then on every send does nothing,
 * so callers need not check each one.
 */
#include "print/print_job.h"

#include <string_view>

#include "app/app.h"
#include "page/view.h"
#include "print/band_columns.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

constexpr std::string_view kPrintingPrompt = "Printing in progress, press [ESC] to abort.";
constexpr std::string_view kFaultPrompt =
    "Fatal error, press [ESC] to abort. Any other key to continue.";
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;

// Both bits must be right: status 0x10 is accepted, while 0x30 (no paper) and 0x00 (not selected)
// are refused.
bool Refused(uint8_t status) {
  return (status & kPrinterOutOfPaper) != 0 || (status & kPrinterSelected) == 0;
}

// Sends bytes until one is abandoned; after that nothing more reaches the printer.
class PrintStream {
 public:
  explicit PrintStream(Platform& platform) : platform_(platform) {}

  bool Abandoned() const { return abandoned_; }

  void Send(uint8_t byte) {
    if (!abandoned_) abandoned_ = SendPrinterByte(platform_, byte) == PrinterByte::Abandoned;
  }
  void Send(const uint8_t* bytes, int count) {
    for (int i = 0; i < count && !abandoned_; ++i) Send(bytes[i]);
  }
  // A record field: its bytes up to the zero; eight bytes without one are all sent.
  void SendString(const uint8_t* field) {
    for (int i = 0; i < kPrinterFieldBytes && field[i] != 0; ++i) Send(field[i]);
  }

 private:
  Platform& platform_;
  bool abandoned_ = false;
};

// Between bands: one waiting key is taken; true when it was ESC.
bool EscapeWaiting(Platform& platform) {
  // KeyReady is asked first so that printing does not stop to wait for a key.
  return platform.KeyReady() && platform.ReadKey().character == kCharEscape;
}

void SendBands(App& app, PrintStream& stream) {
  const PrinterRecord& record = app.printer;
  const int lastBand = LastBand(app.page);
  uint8_t columns[kBandColumns];
  stream.SendString(record.JobStart());
  // The loop needs no band limit, as it returns at lastBand, which is at most 135. A blank page
  // still sends band 0.
  for (int band = 0; !stream.Abandoned(); ++band) {
    stream.SendString(record.BandHeader());
    BandColumns(app.page, band, columns);
    stream.Send(columns, kBandColumns);
    stream.Send(kCarriageReturn);
    stream.Send(kLineFeed);
    if (stream.Abandoned()) return;
    // Tested before the last band is, so ESC after the final band sends JobEnd once, not twice.
    if (EscapeWaiting(app.platform)) {
      stream.SendString(record.JobEnd());
      return;
    }
    if (band == lastBand) {
      stream.SendString(record.JobEnd());
      stream.SendString(record.JobEnd());
      return;
    }
  }
}

}  // namespace

PrinterByte SendPrinterByte(Platform& platform, uint8_t byte) {
  while (Refused(platform.PrinterSend(byte))) {
    WritePrompt(platform, kPromptRow2, kFaultPrompt, Bell::After);
    if (platform.ReadKey().character == kCharEscape) return PrinterByte::Abandoned;
    // Puts the progress prompt back over the error text before the byte is sent again.
    WritePrompt(platform, kPromptRow2, kPrintingPrompt);
  }
  return PrinterByte::Taken;
}

void RunPrintJob(App& app) {
  Platform& platform = app.platform;
  RefreshView(app, Refresh::Plain);
  platform.PrinterInitialise();  // its status says nothing the bytes will not
  BlankPrompt(platform, kPromptRow1);
  WritePrompt(platform, kPromptRow2, kPrintingPrompt);
  PrintStream stream(platform);
  SendBands(app, stream);
  RefreshView(app, Refresh::Plain);
}

}  // namespace vellomir
