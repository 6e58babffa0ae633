// The small interfaces through which the platform reaches whatever runs it: a window, the
// headless key-script runner, or a test. The platform calls them; hosts implement them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/work_state.h"

namespace vellomir {

// One key press in PC terms: the character (0 for an extended key) and the scan code.
struct Key {
  uint8_t character = 0;
  uint8_t scanCode = 0;
  bool operator==(const Key&) const = default;
};

// The keyboard's type-ahead, filled by the host and emptied by the program's reads.
class TypeAhead {
 public:
  static constexpr size_t kCapacity = 64;
  // Returns false (and drops the key) when the type-ahead is full, as the BIOS does.
  bool Push(Key key);
  bool Empty() const { return count_ == 0; }
  size_t Size() const { return count_; }
  Key Front() const { return keys_[head_]; }
  // The oldest key, taken out; an empty type-ahead gives Key{} (character 0, scan code 0).
  Key Pop();
  void Clear() { head_ = count_ = 0; }

 private:
  Key keys_[kCapacity] = {};
  size_t head_ = 0;
  size_t count_ = 0;
};

// Thrown by a blocking platform call when the host ends the program (the window was closed
// and the user confirmed, or a key script ran out). Only main and the test harness catch it.
struct HostStop {
  int exitStatus = 0;
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // The program waits for a key and the type-ahead is empty. Push keys into `typeAhead`, or
  // return without one once `timeoutMicros` has passed (negative: no time-out), or throw
  // HostStop. A key script types its next key here and only here.
  virtual void AwaitKey(TypeAhead& typeAhead, int64_t timeoutMicros) = 0;
  // A read has just taken a key from the type-ahead (keys typed ahead may follow it now).
  virtual void KeyTaken(TypeAhead& typeAhead) { (void)typeAhead; }
  // A status poll or a pause: a window takes its pending events here; a script types nothing.
  virtual void Pump(TypeAhead& typeAhead) { (void)typeAhead; }
};

class Display {
 public:
  virtual ~Display() = default;
  // Show the 16,384 bytes of video memory if they changed since the last call (the host may
  // skip calls that come faster than its refresh).
  virtual void Present(const uint8_t* videoMemory) { (void)videoMemory; }
  virtual void Bell() {}
  // The program has named its work anew (a window shows the name in its title), or a printer
  // job has reported (WorkState::Printed, shown for a few seconds). `work` is the
  // platform's and lives as long as it: a host may keep it to ask, before a close, whether the
  // page has changes that would be lost.
  virtual void ShowWork(const WorkState& work) { (void)work; }
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMicros() = 0;
  virtual void SleepMicros(int64_t micros) = 0;
};

// Printer status bits that decide whether a byte was taken: a printer that is selected and
// not out of paper has taken it, whatever its other bits (time-out, I/O error) say.
constexpr uint8_t kPrinterSelected = 0x10;
constexpr uint8_t kPrinterOutOfPaper = 0x20;

constexpr bool PrinterTook(uint8_t status) {
  return (status & kPrinterOutOfPaper) == 0 && (status & kPrinterSelected) != 0;
}

// What a printer did with a block of bytes: the first `count` were taken, in order; `status`
// is the last byte's tried, so when fewer than all were taken it is the refusal of byte
// `count`, which was not printed.
struct PrinterTaken {
  size_t count = 0;
  uint8_t status = kPrinterSelected;
};

// Where printer port 0 goes. Initialise and Send return the BIOS status byte (bit 4 selected,
// bit 5 paper out, bit 0 time-out, bit 3 I/O error).
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual uint8_t Initialise() = 0;
  virtual uint8_t Send(uint8_t byte) = 0;
  // The bytes one after another as Send takes them, every status looked at, stopping at the
  // first byte refused. A sink that can take many bytes at once overrides this; it must keep
  // the order and stop where Send would have refused.
  virtual PrinterTaken SendBlock(const uint8_t* bytes, size_t count) {
    PrinterTaken taken;
    while (taken.count < count) {
      taken.status = Send(bytes[taken.count]);
      if (!PrinterTook(taken.status)) break;
      ++taken.count;
    }
    return taken;
  }
  // The program waits for a key: no byte is on its way now. The print job never waits for a
  // key while its bytes are taken, so a sink that keeps jobs apart ends the job here.
  virtual void Idle() {}
  // The print job is over, printed or abandoned: the job ends now, even one whose byte waited
  // at the error prompt. What went wrong in delivering it, in a few words for the prompt rows
  // ("printer pipe:lp: ended with status 1"); empty when nothing did.
  virtual std::string CloseJob() {
    Idle();
    return {};
  }
  // What became of the jobs that ended since the last call, in a few words for the user
  // ("Printed to print-0003.pdf"); empty when nothing new. Asked after each Idle.
  virtual std::string TakeReport() { return {}; }
};

}  // namespace vellomir
