// The screen as a picture: the lines of the interleaved video memory in top-to-bottom order,
// and the 32-bit pixels the window shows (lit dots white, the others black).
#pragma once

#include <cstdint>

#include "platform/video.h"

namespace vellomir {

constexpr uint32_t kLitPixel = 0xFFFFFFFF;   // ARGB: opaque white
constexpr uint32_t kDarkPixel = 0xFF000000;  // opaque black

// The 80 bytes of screen line y (0..199), bit 7 the leftmost dot.
inline const uint8_t* ScreenLine(const uint8_t* videoMemory, int y) {
  return videoMemory + ScreenLineOffset(y);
}

// Writes the 640 x 200 screen as ARGB pixels, rows `pitchPixels` apart (at least 640).
void ConvertScreenToPixels(const uint8_t* videoMemory, uint32_t* pixels, int pitchPixels);

}  // namespace vellomir
