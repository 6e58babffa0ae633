// Drawing a symbol dot by dot on the canvas (symbols/symbol_canvas.h). The pen has no cursor
// of its own: its dot is painted in its mode wherever it is put, so it always leaves a trail.
#pragma once

#include <cstdint>

namespace vellomir {

struct App;

// New: F1 shows the held image on the canvas, or "The image in hold is too large. Press any
// key to continue." with the bell when it is wider than 31 bytes or taller than 64 lines.
// Edit (of a symbol of the template): F1 asks to delete it. F2 reads a shape of a graphics
// library onto the canvas in both.
enum class SymbolEditorMode : uint8_t { New, Edit };
enum class SymbolEdit : uint8_t { Finished, Delete, Aborted };

// The caller has put the starting image on the canvas, as ink on blank. The editor frames and
// inverts the canvas and puts the pen on its top-left dot in draw mode, painting it. The
// arrows move the pen a dot, Home, PgUp, End and PgDn diagonally, wrapping at the edges; the
// keypad's [+] (and Ins, for keyboards without a keypad) switches between draw and erase.
// RETURN finishes: the canvas from its top-left down to the lowest line and across to the
// rightmost byte with ink (at least 1 x 1) goes into the hold buffer with a blank byte
// column, dot shift 0, and the canvas is shown uninverted again. ESC gives up.
SymbolEdit SymbolEditor(App& app, SymbolEditorMode mode);

}  // namespace vellomir
