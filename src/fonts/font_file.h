// Reading and writing font files: the active font's buffer and its file.
#pragma once

#include "fonts/active_font.h"

namespace vellomir {

class Platform;

enum class FontRead { Loaded, NotOpened };

// Opens `name` (a DOS name such as "default .chr") read-only and reads at most the 19,102
// bytes of the font buffer into `font.buffer`. A shorter file leaves the rest of the buffer
// as it was; the layout is taken from the file's own sizes, unchecked (the start-up's read).
// The name buffer is not touched.
FontRead ReadFontFile(Platform& platform, const char* name, ActiveFont& font);

enum class FontLoad {
  Loaded,
  NotOpened,
  NoHead,    // fewer bytes than the 7 of the head, so no sizes to read
  BadSizes,  // hSize or vSize outside 1..40
  TooShort,  // fewer bytes than 7 + 95 x (5 vSize + 1)
};

// The same read for a font the user chose: the file's head is checked first, and a file
// refused for its sizes or its length leaves the buffer exactly as it was. A longer file is
// read up to the buffer's 19,102 bytes.
FontLoad LoadFontFile(Platform& platform, const char* name, ActiveFont& font);

// Creates the file named by the name buffer and writes the font's 7 + 95 x (5 vSize + 1)
// bytes; true only when the create, every byte and the close succeeded. A failed save leaves
// the file that was there before. The font's sizes must be within 1..40.
bool WriteFontFile(Platform& platform, const ActiveFont& font);

}  // namespace vellomir
