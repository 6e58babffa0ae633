// Reading a font file into the active font.
#pragma once

#include "fonts/active_font.h"

namespace vellomir {

class Platform;

enum class FontRead { Loaded, NotOpened };

// Opens `name` (a DOS name such as "default .chr") read-only and reads at most the 19,102
// bytes of the font buffer into `font.buffer`. A shorter file leaves the rest of the buffer
// as it was; the layout is taken from the file's own sizes. The name buffer is not touched.
FontRead ReadFontFile(Platform& platform, const char* name, ActiveFont& font);

}  // namespace vellomir
