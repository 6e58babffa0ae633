// The program's icon for the window's frame and the desktop's task switcher: the menu entry's
// icon (desktop/vellomir.svg) drawn at build time and kept in the binary as a PNG, so the
// window shows it however the program was started.
#pragma once

#include <cstdint>
#include <vector>

namespace vellomir {

struct WindowIcon {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // row after row, 4 bytes a pixel: red, green, blue, alpha
};

// The kept icon, decoded; empty (no pixels) if it cannot be read.
WindowIcon DecodeWindowIcon();

}  // namespace vellomir
