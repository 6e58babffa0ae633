// The settings of one run: from the settings file (the printer index) and the options screen.
#pragma once

#include <array>
#include <cstdint>

#include "platform/dos_files.h"

namespace vellomir {

enum class ShapeFormat : uint8_t { PrintShop = 0, PrintMaster = 1 };
enum class RulerReading : uint8_t { Inches = 0, Centimeters = 1 };

constexpr int kSettingsFileBytes = 66;

struct Settings {
  uint8_t printerIndex = 0;  // record of the printer table; byte 0 of the settings file
  std::array<char, 3> loadPageExtension = {'m', 'a', 'c'};
  ShapeFormat shapeInputFormat = ShapeFormat::PrintShop;
  RulerReading rulerReading = RulerReading::Inches;
  // The directory (without drive) of the last accepted transfer path; the start directory at
  // first. Zero-ended.
  std::array<char, kDirectoryBytes> fallbackPath{};
};

}  // namespace vellomir
