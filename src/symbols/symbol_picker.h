// Choosing a symbol of the active template: its picture in the view window, the arrows moving
// a highlight (the symbol's rectangle inverted) over the symbols, RETURN taking the symbol
// into the hold buffer.
#pragma once

#include "shell/file_picker.h"

namespace vellomir {

struct App;

// Chosen: the hold buffer holds the symbol at currentEntry with its blank byte column and
// dotShift 0. Cancelled: ESC, the highlight still on the screen. Either way the picture stays
// in the view window for the caller to redraw. Left/Up and Right/Down step through the usable
// symbols and wrap at the ends; F1 chooses another template and starts again. A template
// without a usable symbol shows the no-symbols message and answers only F1 and ESC.
Pick PickSymbol(App& app);

}  // namespace vellomir
