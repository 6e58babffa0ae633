// Helpers for the symbol editor and shape import tests: reading the canvas back from the
// screen and filling the hold buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "symbol_machine.h"
#include "symbols/symbol_canvas.h"

namespace vellomir::testing {

constexpr int kCanvasLeftDot = kCanvasLeftColumn * 8;  // 256

// While the editor runs the canvas is inverted: ink is an unlit screen dot.
inline bool CanvasInk(SymbolMachine& machine, int x, int y) {
  return !machine.machine.Dot(kCanvasLeftDot + x, kCanvasTopLine + y);
}

inline int CanvasInkCount(SymbolMachine& machine) {
  int count = 0;
  for (int y = 0; y < kCanvasHeightLines; ++y) {
    for (int x = 0; x < kCanvasWidthDots; ++x) count += CanvasInk(machine, x, y) ? 1 : 0;
  }
  return count;
}

// A widthBytes x heightLines image in the hold buffer, its rows from `pattern` in turn.
inline void Hold(SymbolMachine& machine, int widthBytes, int heightLines,
                 const std::vector<uint8_t>& pattern) {
  HoldBuffer& hold = machine.app().hold;
  hold.SetSize(static_cast<uint8_t>(widthBytes), static_cast<uint8_t>(heightLines));
  for (int i = 0; i < widthBytes * heightLines; ++i) hold.Rows()[i] = pattern[i % pattern.size()];
}

inline std::vector<uint8_t> HeldRows(SymbolMachine& machine) {
  const HoldBuffer& hold = machine.app().hold;
  return {hold.Rows(), hold.Rows() + hold.Width() * hold.Height()};
}

inline std::string Repeated(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += key + " ";
  return keys;
}

}  // namespace vellomir::testing
