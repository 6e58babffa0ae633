// A platform in graphics mode with listed keys, for the screen and keyboard services.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/charset.h"
#include "platform/platform.h"
#include "support/fake_hosts.h"

namespace vellomir::testing {

constexpr uint8_t kGraphicsMode = 6;

inline PlatformConfig ConfigWithDelayUnit(int64_t delayUnitMicros) {
  PlatformConfig config;
  config.delayUnitMicros = delayUnitMicros;
  return config;
}

struct ServicesMachine {
  explicit ServicesMachine(int64_t delayUnitMicros = 0) : ServicesMachine(keys, delayUnitMicros) {}
  // With a key source of the test's own in place of the listed keys.
  ServicesMachine(KeySource& keySource, int64_t delayUnitMicros)
      : platform(ConfigWithDelayUnit(delayUnitMicros), Hosts{keySource, display, clock, printer}) {
    platform.SetVideoMode(kGraphicsMode);
  }

  uint8_t* Video() { return platform.VideoMemory(); }
  uint8_t& Byte(int line, int byteColumn) { return Video()[ScreenLineOffset(line) + byteColumn]; }
  bool IsLit(int x, int y) { return (Byte(y, x / 8) & (0x80 >> (x % 8))) != 0; }

  // The whole 16 KB, hidden bytes included, for before-and-after comparisons.
  std::array<uint8_t, kVideoBytes> Snapshot() {
    std::array<uint8_t, kVideoBytes> bytes{};
    std::copy_n(Video(), kVideoBytes, bytes.begin());
    return bytes;
  }
  // Fills every byte with a fixed pseudo-random pattern, so that combining shows.
  void FillNoise(uint32_t seed = 12345) {
    for (int i = 0; i < kVideoBytes; ++i) {
      seed = seed * 1103515245u + 12345u;
      Video()[i] = static_cast<uint8_t>(seed >> 16);
    }
  }

  // The characters of `count` text cells from (row, column); '?' for a cell that shows none.
  std::string Text(int row, int column, int count) {
    std::string text;
    for (int c = column; c < column + count; ++c) {
      const int code = ReadTextCell(Video(), row, c);
      text += code < 0 ? '?' : static_cast<char>(code);
    }
    return text;
  }
  bool CellAllLit(int row, int column) {
    for (int line = 0; line < kCellLines; ++line) {
      if (Byte(row * kCellLines + line, column) != 0xFF) return false;
    }
    return true;
  }
  // Whether the cell shows `character` plainly (not inverted).
  bool ShowsPlainly(int row, int column, uint8_t character) {
    const uint8_t* glyph = CharacterGlyph(character);
    for (int line = 0; line < kCellLines; ++line) {
      if (Byte(row * kCellLines + line, column) != glyph[line]) return false;
    }
    return true;
  }

  ListedKeys keys;
  CountingDisplay display;
  VirtualClock clock;
  CapturedPrinter printer;
  Platform platform;
};

}  // namespace vellomir::testing
