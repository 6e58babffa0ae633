#include "platform/platform.h"

#include <algorithm>

#include "platform/dos_names.h"

namespace vellomir {

namespace {

constexpr uint8_t kBell = 7;
constexpr char kStringEnd = '$';
constexpr int64_t kNoTimeout = -1;
// Owed pause time below this is carried to the next pause rather than slept, since a host
// sleep that short is mostly overhead.
constexpr int64_t kShortestSleepMicros = 1000;
// Pauses sleep in steps no longer than a display refresh, presenting between them, so that a
// picture drawn slowly with pauses is seen growing.
constexpr int64_t kFrameMicros = 16667;
// When the program has run this far past the end of the pauses owed, the sum starts afresh
// rather than letting later pauses be skipped to catch up.
constexpr int64_t kFarBehindMicros = 100000;

}  // namespace

Platform::Platform(const PlatformConfig& config, const Hosts& hosts)
    : config_(config),
      hosts_(hosts),
      files_(config.driveFolders, config.startDrive, config.resourceFolder) {}

void Platform::WriteCharacter(uint8_t character) {
  if (character == kBell) {
    ++bellsRung_;
    hosts_.display.Bell();
    return;
  }
  video_.PutCharacter(character);
}

void Platform::WriteString(const char* dollarTerminated) {
  for (const char* c = dollarTerminated; *c != kStringEnd && *c != '\0'; ++c) {
    WriteCharacter(static_cast<uint8_t>(*c));
  }
}

Key Platform::ReadKey() {
  while (typeAhead_.Empty()) {
    PrinterIdle();
    Present();
    hosts_.keys.AwaitKey(typeAhead_, kNoTimeout);
  }
  Key key = typeAhead_.Pop();
  hosts_.keys.KeyTaken(typeAhead_);
  return key;
}

bool Platform::KeyReady() {
  Pump();
  return !typeAhead_.Empty();
}

void Platform::FlushKeys() {
  // Keys the host holds for the type-ahead (a window's pending presses, a script's typed-ahead
  // keys) are in it before it is emptied, as they would be on the PC.
  Pump();
  typeAhead_.Clear();
}

bool Platform::WaitForKey(uint32_t units) {
  if (KeyReady()) return true;
  PrinterIdle();
  Present();
  hosts_.keys.AwaitKey(typeAhead_, int64_t{units} * config_.delayUnitMicros);
  return !typeAhead_.Empty();
}

void Platform::Delay(uint32_t units) {
  delayUnitsElapsed_ += units;
  if (config_.delayUnitMicros <= 0) return;
  Sleep(int64_t{units} * config_.delayUnitMicros);
}

void Platform::Sleep(int64_t micros) {
  int64_t now = hosts_.clock.NowMicros();
  if (sleepDeadlineMicros_ < now - kFarBehindMicros) sleepDeadlineMicros_ = now;
  sleepDeadlineMicros_ += micros;
  for (int64_t owed = sleepDeadlineMicros_ - now; owed > kShortestSleepMicros;
       owed = sleepDeadlineMicros_ - now) {
    Pump();
    if (now - lastPresentMicros_ >= kFrameMicros) {
      Present();
      lastPresentMicros_ = now;
    }
    hosts_.clock.SleepMicros(std::min(owed, kFrameMicros));
    now = hosts_.clock.NowMicros();
  }
}

void Platform::NameWork(std::string_view name) {
  work_.SetName(name);
  hosts_.display.ShowWork(work_);
}

void Platform::NoteWork(std::string_view note) {
  work_.SetNote(note);
  hosts_.display.ShowWork(work_);
}

uint8_t Platform::PrinterInitialise() {
  Pump();
  return hosts_.printer.Initialise();
}

uint8_t Platform::PrinterSend(uint8_t byte) {
  Pump();
  return hosts_.printer.Send(byte);
}

PrinterTaken Platform::PrinterSendBlock(const uint8_t* bytes, size_t count) {
  Pump();
  PrinterTaken taken = hosts_.printer.SendBlock(bytes, count);
  taken.count = std::min(taken.count, count);  // a sink cannot have taken more than it got
  return taken;
}

std::string Platform::PrinterCloseJob() {
  std::string fault = hosts_.printer.CloseJob();
  TakePrinterReport();
  return fault;
}

void Platform::PrinterIdle() {
  hosts_.printer.Idle();
  TakePrinterReport();
}

void Platform::TakePrinterReport() {
  const std::string report = hosts_.printer.TakeReport();
  if (report.empty()) return;
  work_.SetNote(report);
  hosts_.display.ShowWork(work_);
}

void Platform::Pump() {
  hosts_.keys.Pump(typeAhead_);
}

bool IsDosBaseName(std::string_view name) {
  const std::string_view trimmed = TrimTrailingBlanks(name);
  return trimmed.find('.') == std::string_view::npos &&
         ParseName(trimmed, Wildcards::Refused).has_value();
}

bool IsDosFileName(std::string_view hostName) {
  return VisibleName(std::string(hostName)).has_value();
}

}  // namespace vellomir
