// Choosing another font file for the active font.
#pragma once

namespace vellomir {

struct App;

enum class FontChoice { Loaded, Cancelled };

// Row 19 names the active font; the file picker offers the ".chr" files of the current
// directory. Loaded: the chosen file is in the font buffer and its name, padded with blanks
// ("SMALL   .chr"), in the name buffer. Cancelled (ESC, no font file, or a file that could not
// be read or is no font): the active font and its name are as they were. A refused file is
// explained on rows 20 and 21 with a bell, and a key is waited for.
FontChoice ChooseFont(App& app);

// ChooseFont's reading once the file is chosen: `fileName` is a name in the name buffer's
// form ("SMALL   .chr", zero-ended), which becomes the font's name when the font is loaded.
FontChoice LoadFont(App& app, const char* fileName);

}  // namespace vellomir
