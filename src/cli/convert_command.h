// vellomir convert: the program's files to and from the formats of today's tools, chosen by
// the files' extensions. One conversion (IN OUT) or many in parallel (--to EXT FILES...).
#pragma once

#include <optional>
#include <string>

#include "convert/ink.h"
#include "design/settings.h"

namespace vellomir {

struct ConvertOptions {
  int threshold = kDefaultInkThreshold;  // grey levels below it are ink, 0..256
  Shading shading = Shading::Threshold;
  std::string boxesPath;  // read for a template made from a picture, written from a template
  std::optional<ShapeFormat> library;  // the input is a graphics library of this layout
};

struct Conversion {
  int exitStatus = 0;   // 0 done, 1 the output could not be written, 2 the input refused
  std::string message;  // why not, naming the file
};

// Converts IN to OUT. OUT is written whole or not at all, and never over IN (or the boxes).
Conversion ConvertFile(const std::string& in, const std::string& out,
                       const ConvertOptions& options);

// The words after "vellomir convert"; returns the exit status, messages on the standard
// error. argv[0] is "convert".
int RunConvert(int argc, const char* const* argv);

std::string ConvertUsageText();

}  // namespace vellomir
