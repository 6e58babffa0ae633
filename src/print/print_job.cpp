#include "print/print_job.h"

#include <span>
#include <string>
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
constexpr std::string_view kAcknowledge = "Press any key to continue.";
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;
// The most one block holds: jobStart, bandHeader, a band's columns, CR LF.
constexpr int kBlockCapacity = 2 * kPrinterFieldBytes + kBandColumns + 2;

// Gathers the bytes up to the next keyboard poll and sends them as one block; after a block is
// abandoned nothing more reaches the printer.
class PrintStream {
 public:
  explicit PrintStream(Platform& platform) : platform_(platform) {}

  bool Abandoned() const { return abandoned_; }

  void Add(uint8_t byte) { block_[size_++] = byte; }
  // A record field: its bytes up to the zero; eight bytes without one are all sent.
  void AddString(const uint8_t* field) {
    for (int i = 0; i < kPrinterFieldBytes && field[i] != 0; ++i) Add(field[i]);
  }
  std::span<uint8_t, kBandColumns> AddColumns() {
    const std::span<uint8_t, kBandColumns> columns(block_ + size_, kBandColumns);
    size_ += kBandColumns;
    return columns;
  }
  void Send() {
    if (!abandoned_) {
      abandoned_ = SendPrinterBytes(platform_, block_, size_t(size_)) == PrinterBytes::Abandoned;
    }
    size_ = 0;
  }

 private:
  Platform& platform_;
  uint8_t block_[kBlockCapacity];
  int size_ = 0;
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
  stream.AddString(record.JobStart());
  for (int band = 0;; ++band) {
    stream.AddString(record.BandHeader());
    BandColumns(app.page, band, stream.AddColumns());
    stream.Add(kCarriageReturn);
    stream.Add(kLineFeed);
    stream.Send();
    if (stream.Abandoned()) return;
    if (EscapeWaiting(app.platform)) {
      stream.AddString(record.JobEnd());
      return stream.Send();
    }
    if (band == lastBand) {
      stream.AddString(record.JobEnd());
      stream.AddString(record.JobEnd());
      return stream.Send();
    }
  }
}

}  // namespace

PrinterBytes SendPrinterBytes(Platform& platform, const uint8_t* bytes, size_t count) {
  size_t sent = 0;
  while (sent < count) {
    const PrinterTaken taken = platform.PrinterSendBlock(bytes + sent, count - sent);
    sent += taken.count;
    if (sent == count || PrinterTook(taken.status)) continue;
    WritePrompt(platform, kPromptRow2, kFaultPrompt, Bell::After);
    if (platform.ReadKey().character == kCharEscape) return PrinterBytes::Abandoned;
    WritePrompt(platform, kPromptRow2, kPrintingPrompt);
  }
  return PrinterBytes::Taken;
}

// What the printer could not deliver, said before the menu comes back.
// Two rows of it, broken at a blank, and a key to go on.
void ShowFault(Platform& platform, std::string_view fault) {
  size_t cut = fault.size();
  if (cut > size_t(kPromptWidth)) {
    cut = fault.rfind(' ', size_t(kPromptWidth));
    if (cut == std::string_view::npos) cut = size_t(kPromptWidth);
  }
  WritePrompt(platform, kPromptRow1, fault.substr(0, cut));
  const std::string_view rest = fault.substr(cut);
  WritePrompt(platform, kPromptRow2, rest.substr(rest.starts_with(' ') ? 1 : 0));
  WritePrompt(platform, kPromptRow3, kAcknowledge, Bell::After);
  platform.FlushKeys();
  platform.ReadKey();
  for (int row : {kPromptRow1, kPromptRow2, kPromptRow3}) BlankPrompt(platform, row);
}

PrintOutcome RunPrintJob(App& app) {
  Platform& platform = app.platform;
  RefreshView(app, Refresh::Plain);
  platform.PrinterInitialise();  // its status says nothing the bytes will not
  BlankPrompt(platform, kPromptRow1);
  WritePrompt(platform, kPromptRow2, kPrintingPrompt);
  PrintStream stream(platform);
  SendBands(app, stream);
  const std::string fault = platform.PrinterCloseJob();
  if (!fault.empty()) ShowFault(platform, fault);
  RefreshView(app, Refresh::Plain);
  if (stream.Abandoned()) return PrintOutcome::Abandoned;
  return fault.empty() ? PrintOutcome::Printed : PrintOutcome::NotDelivered;
}

}  // namespace vellomir
