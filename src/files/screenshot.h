// Screenshots of the 640 x 200 screen, chosen by the file's extension: ".png" a 1-bit PNG,
// ".pbm" a binary PBM, ".txt" the 25 x 80 text cells read back through the platform's
// character set ('?' where a cell shows no character). Pictures show lit dots white, as the
// screen does, so in a PBM (where 1 is black) a lit dot is a 0 bit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomir {

enum class ScreenshotFormat : uint8_t { Png, Pbm, Text };

// By the extension, in any case; nothing for other names.
std::optional<ScreenshotFormat> ScreenshotFormatOf(std::string_view path);

// Writes the screen of the 16 KB video memory; on failure false with `error` set.
bool WriteScreenshot(const std::string& path, const uint8_t* videoMemory, std::string& error);

// The encodings themselves, whole files.
std::vector<uint8_t> EncodeScreenPbm(const uint8_t* videoMemory);
std::string ScreenText(
    const uint8_t* videoMemory);  // 25 lines of 80 characters, each ended by '\n'

}  // namespace vellomir
