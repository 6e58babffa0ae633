// The shape import of the symbol editor (F2) over a graphics library of one layout: the
// first shapes, the last one the file starts and numbers past it, then the converters' sheet
// of the same library.
#pragma once

#include <cstddef>
#include <cstdint>

#include "design/settings.h"

namespace vellomir::fuzz {

void ImportShapes(ShapeFormat format, const uint8_t* data, size_t size);

}  // namespace vellomir::fuzz
