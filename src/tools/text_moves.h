// The text tool's cursor: where the next character goes, the steps it can take over the view
// and the history of rightward steps that Left and Backspace take back. Plain functions over
// the cursor and the view position; the caller refreshes the view when a step scrolled it.
//
// The cell's top-left dot is page dot (8h + xc - 136, v + yc - 16). Typing "AB" in a font
// whose "A" advances 9 and "B" 10 pushes 9 and 10; two coarse Lefts pop them again.
#pragma once

#include <array>
#include <cstdint>

#include "shell/screen_layout.h"

namespace vellomir {

struct ViewPosition;

constexpr int kTextHistoryEntries = 256;

struct TextCursor {
  int widthDots = 0;    // W, the font's hSize
  int heightLines = 0;  // H, its vSize
  int xc = kViewLeftDot;
  int yc = kViewTopLine;
  int advance = 0;  // A: the next rightward step
  std::array<uint8_t, kTextHistoryEntries> history{};
  int historyCount = 0;
  int lineStartH = 0;
  int lineStartX = kViewLeftDot;
};

enum class Step : uint8_t {
  Refused,   // nothing changed
  Moved,     // the cursor moved over an unmoved view
  Scrolled,  // the view moved: refresh it in its moved form
};

// A fresh cursor at the view's top-left corner, the line start there, the history empty.
TextCursor StartTextCursor(int widthDots, int heightLines, const ViewPosition& view);

// A rightward step of `dots`, scrolling the view right when the next cell would not fit;
// recorded in the history while it has room (past 256 entries the step is taken unrecorded).
Step AdvanceBy(TextCursor& cursor, ViewPosition& view, int dots);
Step CoarseRight(TextCursor& cursor, ViewPosition& view);
Step FineRight(TextCursor& cursor, ViewPosition& view);
// Back by the last recorded step (by W with an empty history, which starts a new line there).
Step CoarseLeft(TextCursor& cursor, ViewPosition& view);
Step FineLeft(TextCursor& cursor, ViewPosition& view);
// Back by the last recorded step only; refused with an empty history.
Step StepBack(TextCursor& cursor, ViewPosition& view);
Step CoarseUp(TextCursor& cursor, ViewPosition& view);
Step FineUp(TextCursor& cursor, ViewPosition& view);
Step CoarseDown(TextCursor& cursor, ViewPosition& view);
Step FineDown(TextCursor& cursor, ViewPosition& view);
// Back to where the line began (the view too), then a coarse Down; always Scrolled, since the
// view may have to come back. A refused Down keeps the history as it was.
Step NextLine(TextCursor& cursor, ViewPosition& view);

}  // namespace vellomir
