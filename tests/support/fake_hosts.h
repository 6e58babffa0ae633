// Hosts for tests: keys from a list, a virtual clock, a display and a printer that only count
// and capture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/host_interfaces.h"

namespace vellomir::testing {

// Types its keys one at a time, each only when the program waits for one, and stops the
// program (HostStop, status 0) when it has none left. Keys marked typed-ahead enter the
// type-ahead as soon as the key before them has been read.
class ListedKeys : public KeySource {
 public:
  void Add(Key key, bool typedAhead = false) { keys_.push_back({key, typedAhead}); }
  bool Exhausted() const { return keys_.empty(); }
  size_t Remaining() const { return keys_.size(); }

  void AwaitKey(TypeAhead& typeAhead, int64_t timeoutMicros) override;
  void KeyTaken(TypeAhead& typeAhead) override;

 private:
  void TypeAheadKeys(TypeAhead& typeAhead);
  struct Entry {
    Key key;
    bool typedAhead;
  };
  std::deque<Entry> keys_;
  bool started_ = false;
};

class CountingDisplay : public Display {
 public:
  void Present(const uint8_t*) override { ++presents; }
  void Bell() override { ++bells; }
  uint64_t presents = 0;
  uint64_t bells = 0;
};

// Time passes only when the platform sleeps.
class VirtualClock : public Clock {
 public:
  int64_t NowMicros() override { return now; }
  void SleepMicros(int64_t micros) override { now += micros > 0 ? micros : 0; }
  int64_t now = 0;
};

class CapturedPrinter : public PrinterSink {
 public:
  uint8_t Initialise() override {
    ++initialisations;
    return status;
  }
  uint8_t Send(uint8_t byte) override {
    if (bytes.size() == faultAtByte && faultsLeft > 0) {
      --faultsLeft;
      return faultStatus;  // refused: not printed
    }
    bytes.push_back(byte);
    return status;
  }
  // With takesBlocks, a block is taken whole up to the faulty byte, as the host's printers
  // take them; without, byte by byte through Send.
  PrinterTaken SendBlock(const uint8_t* block, size_t count) override {
    if (!takesBlocks) return PrinterSink::SendBlock(block, count);
    ++blocks;
    const bool faultAhead = faultsLeft > 0 && faultAtByte >= bytes.size();
    const size_t taken = faultAhead ? std::min(count, faultAtByte - bytes.size()) : count;
    bytes.insert(bytes.end(), block, block + taken);
    if (taken == count) return {count, status};
    --faultsLeft;
    return {taken, faultStatus};
  }
  std::vector<uint8_t> bytes;
  uint8_t status = 0x90;  // selected, not busy
  // A fault at one byte: byte number faultAtByte (from 0) is refused with faultStatus as many
  // times as faultsLeft says, then taken.
  size_t faultAtByte = 0;
  int faultsLeft = 0;
  uint8_t faultStatus = 0;
  int initialisations = 0;
  bool takesBlocks = false;
  int blocks = 0;  // SendBlock calls, with takesBlocks
};

}  // namespace vellomir::testing
