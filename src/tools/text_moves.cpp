/*
 * Moves the text cursor over the view and, when a step would leave it, scrolls the view and
 * corrects the cursor by the difference, so that the step on the page keeps its exact size.
 * Rightward steps go into a history that CoarseLeft and StepBack pop. Successful vertical steps
 * and FineLeft empty it and make the new place the line start to which NextLine returns. Limits
 * are tested before cursor or view is changed by a step, and the result tells the caller whether
 * to refresh.
 */
#include "tools/text_moves.h"

#include <cstddef>

#include "page/view.h"

namespace vellomir {
namespace {

constexpr int kViewEndDot = kViewLeftDot + 8 * kViewWidthBytes;  // 632, just past the view
constexpr int kLastFineRightDot = kViewEndDot - 8;               // 624
constexpr int kLastTextLineV = 916;                   // keeps every cell above page line 1044
constexpr int kViewBottomEdge = kViewBottomLine + 1;  // 144

// The view scroll that keeps a cell of H lines in the view: the least multiple of 8 above H.
int LineScroll(const TextCursor& cursor) {
  // A multiple of 8 counts as not above itself: H = 10 gives 16, but H = 16 gives 24.
  return kViewStepLines * (cursor.heightLines / kViewStepLines) + kViewStepLines;
}

void StartNewLine(TextCursor& cursor, const ViewPosition& view) {
  // The recorded steps led to the old place and would take a later Left astray. View and column
  // are saved together because NextLine needs both to find the same page dot.
  cursor.historyCount = 0;
  cursor.lineStartH = view.h;
  cursor.lineStartX = cursor.xc;
}

Step NewLineAfter(Step step, TextCursor& cursor, const ViewPosition& view) {
  if (step != Step::Refused) StartNewLine(cursor, view);
  return step;
}

// Left by `dots`, scrolling the view by whole bytes when the cursor would leave it.
Step MoveLeftBy(TextCursor& cursor, ViewPosition& view, int dots) {
  if (cursor.xc - dots >= kViewLeftDot) {
    cursor.xc -= dots;
    return Step::Moved;
  }
  // Going left by 9 from xc = 140 would give 131, so the view goes back 2 bytes and xc becomes
  // 147: 16 dots back, 7 on. The correction is 1 to 8 dots, so xc stays inside the view.
  const int bytes = dots / 8 + 1;
  if (view.h < bytes) return Step::Refused;
  view.h -= bytes;
  cursor.xc += 8 * bytes - dots;
  return Step::Scrolled;
}

int LastStep(const TextCursor& cursor) {
  // Needs a non-empty history; both callers check first.
  return cursor.history[static_cast<size_t>(cursor.historyCount - 1)];
}

void Record(TextCursor& cursor, int dots) {
  if (cursor.historyCount == kTextHistoryEntries) return;
  cursor.history[static_cast<size_t>(cursor.historyCount++)] = static_cast<uint8_t>(dots);
}

}  // namespace

TextCursor StartTextCursor(int widthDots, int heightLines, const ViewPosition& view) {
  TextCursor cursor;
  cursor.widthDots = widthDots;
  cursor.heightLines = heightLines;
  cursor.advance = widthDots;
  StartNewLine(cursor, view);
  return cursor;
}

Step AdvanceBy(TextCursor& cursor, ViewPosition& view, int dots) {
  Step step = Step::Moved;
  // The cell after the step must fit as well. With W = 10 and a step of 9, xc = 612 moves to 621,
  // while 613 scrolls 2 bytes and drops to 606.
  if (cursor.xc + dots + cursor.widthDots < kViewEndDot) {
    cursor.xc += dots;
  } else {
    const int bytes = dots / 8 + 1;
    if (view.h + bytes >= kViewMaxH) return Step::Refused;
    view.h += bytes;
    cursor.xc -= 8 * bytes - dots;
    step = Step::Scrolled;
  }
  // Reached only by accepted steps, so a refused one leaves no entry to take back.
  Record(cursor, dots);
  return step;
}

Step CoarseRight(TextCursor& cursor, ViewPosition& view) {
  // Replaces the advance left by the last glyph, so the arrow moves by a whole cell.
  cursor.advance = cursor.widthDots;
  return AdvanceBy(cursor, view, cursor.advance);
}

Step FineRight(TextCursor& cursor, ViewPosition& view) {
  Step step = Step::Moved;
  if (cursor.xc < kLastFineRightDot) {
    cursor.xc += 1;
  } else if (view.h < kViewMaxH) {
    view.h += 1;
    // The view moves 8 dots and the cursor 7 back, from 624 to 617, a net step of 1.
    cursor.xc -= 7;
    step = Step::Scrolled;
  } else {
    return Step::Refused;
  }
  cursor.advance = 1;
  Record(cursor, 1);
  return step;
}

Step CoarseLeft(TextCursor& cursor, ViewPosition& view) {
  const bool recorded = cursor.historyCount > 0;
  // The entry is only read here and popped after success, so a refused Left can be tried again
  // with the same step.
  const Step step = MoveLeftBy(cursor, view, recorded ? LastStep(cursor) : cursor.widthDots);
  if (step == Step::Refused) return step;
  if (recorded) {
    --cursor.historyCount;
  } else {
    StartNewLine(cursor, view);
  }
  return step;
}

Step FineLeft(TextCursor& cursor, ViewPosition& view) {
  Step step = Step::Moved;
  if (cursor.xc > kViewLeftDot) {
    cursor.xc -= 1;
  } else if (view.h > 0) {
    view.h -= 1;
    cursor.xc += 7;
    step = Step::Scrolled;
  } else {
    return Step::Refused;
  }
  return NewLineAfter(step, cursor, view);
}

Step StepBack(TextCursor& cursor, ViewPosition& view) {
  if (cursor.historyCount == 0) return Step::Refused;
  const Step step = MoveLeftBy(cursor, view, LastStep(cursor));
  if (step != Step::Refused) --cursor.historyCount;
  return step;
}

Step CoarseUp(TextCursor& cursor, ViewPosition& view) {
  const int h = cursor.heightLines;
  Step step = Step::Moved;
  if (cursor.yc >= h + kViewTopLine) {
    cursor.yc -= h;
  } else if (const int s = LineScroll(cursor); view.v >= s) {
    // With H = 10 and yc = 20 the view goes up 16 lines and yc becomes 26, which is 10 lines up on
    // the page.
    view.v -= s;
    cursor.yc += s - h;
    step = Step::Scrolled;
  } else {
    return Step::Refused;
  }
  return NewLineAfter(step, cursor, view);
}

Step FineUp(TextCursor& cursor, ViewPosition& view) {
  Step step = Step::Moved;
  if (cursor.yc > kViewTopLine) {
    cursor.yc -= 1;
  } else if (view.v >= kViewStepLines) {
    view.v -= kViewStepLines;
    // At the top line the view goes up 8 and yc becomes 23, one line higher on the page.
    cursor.yc += kViewStepLines - 1;
    step = Step::Scrolled;
  } else {
    return Step::Refused;
  }
  return NewLineAfter(step, cursor, view);
}

Step CoarseDown(TextCursor& cursor, ViewPosition& view) {
  const int h = cursor.heightLines;
  Step step = Step::Moved;
  // The cell's new bottom edge, yc + 2H, may touch 144 but not pass it. With H = 10, yc = 125
  // scrolls 16 lines and becomes 119.
  if (cursor.yc + 2 * h <= kViewBottomEdge) {
    cursor.yc += h;
  } else if (const int s = LineScroll(cursor); view.v + s <= kLastTextLineV) {
    view.v += s;
    cursor.yc -= s - h;
    step = Step::Scrolled;
  } else {
    return Step::Refused;
  }
  return NewLineAfter(step, cursor, view);
}

Step FineDown(TextCursor& cursor, ViewPosition& view) {
  Step step = Step::Moved;
  if (cursor.yc + cursor.heightLines < kViewBottomEdge) {
    cursor.yc += 1;
  } else if (view.v + kViewStepLines <= kLastTextLineV) {
    view.v += kViewStepLines;
    // Mirrors FineUp at the bottom: a cell of 10 lines at yc = 134 goes to 127 as the view moves
    // down 8.
    cursor.yc -= kViewStepLines - 1;
    step = Step::Scrolled;
  } else {
    return Step::Refused;
  }
  return NewLineAfter(step, cursor, view);
}

Step NextLine(TextCursor& cursor, ViewPosition& view) {
  // Column and view are restored first, so an accepted Down saves the same line start again and
  // repeated RETURNs keep to one left margin.
  cursor.xc = cursor.lineStartX;
  view.h = cursor.lineStartH;
  // A refused Down changes nothing more: the cursor stays at the line start and the line's
  // steps stay in the history.
  CoarseDown(cursor, view);
  return Step::Scrolled;
}

}  // namespace vellomir
