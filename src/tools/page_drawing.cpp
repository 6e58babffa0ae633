/*
 * Draws dots, lines and box outlines into the page buffer, and ellipse outlines into the page or
 * straight onto the screen. A line is first limited to the part of its area that lies on the page,
 * then goes one of three ways: level by whole bytes, upright by one mask, slanted dot by dot. A
 * box is four such lines. Both ellipse calls share one tracer that knows no limits, so each passes
 * it a plot function that drops the dots outside.
 */
#include "tools/page_drawing.h"

#include <algorithm>

#include "dots/bit_plane.h"
#include "page/page_buffer.h"
#include "platform/platform.h"
#include "shell/line_walk.h"
#include "shell/screen_layout.h"
#include "tools/ellipse_walk.h"

namespace vellomir {
namespace {

constexpr int kViewRightDot = kViewLeftDot + kDotsPerByte * kViewWidthBytes - 1;  // 631

bool OnPage(int x, int y) {
  return x >= 0 && x < kPageWidthDots && y >= 0 && y < kPageHeightLines;
}

// The caller has checked the place.
void PlotOnPage(PageBuffer& page, int x, int y, Combine combine) {
  page.Plane().CombineDot(x, y, combine);
}

// The area cut to the page, so that what is drawn within it stays on the page.
PageArea OnPageArea(const PageArea& area) {
  return {std::max(area.left, 0), std::max(area.top, 0),
          std::min(area.right, kPageWidthDots - 1), std::min(area.bottom, kPageHeightLines - 1)};
}

// A line along one page line: the dots from x1 to x2 whole bytes at a time. The walk would
// plot exactly these dots, each once.
void PlotRun(PageBuffer& page, int x1, int x2, int y, Combine mode, const PageArea& area) {
  const int first = std::max(std::min(x1, x2), area.left);
  const int last = std::min(std::max(x1, x2), area.right);
  // This test comes before the line is fetched, so y is a page line from here on.
  if (y < area.top || y > area.bottom || first > last) return;
  uint8_t* line = page.Line(y);
  const int firstByte = ByteColumnOf(first);
  const int lastByte = ByteColumnOf(last);
  const uint8_t head = static_cast<uint8_t>(~LeadingDots(first % kDotsPerByte));
  // The count is 1 to 8, as the last dot is included: dots 3 to 12 take dots 3..7 of byte 0 and
  // 0..4 of byte 1.
  const uint8_t tail = LeadingDots(last % kDotsPerByte + 1);
  if (firstByte == lastByte) {
    // Both masks go in at once; two passes would touch dots outside the run and invert shared ones
    // twice.
    line[firstByte] = CombineByte(line[firstByte], head & tail, mode);
    return;
  }
  line[firstByte] = CombineByte(line[firstByte], head, mode);
  for (int k = firstByte + 1; k < lastByte; ++k) line[k] = CombineByte(line[k], 0xFF, mode);
  line[lastByte] = CombineByte(line[lastByte], tail, mode);
}

// A line down one dot column: one mask on every line between the ends.
void PlotColumn(PageBuffer& page, int x, int y1, int y2, Combine mode, const PageArea& area) {
  // A column wholly above or below the area gives first > last, and the loop does not run.
  const int first = std::max(std::min(y1, y2), area.top);
  const int last = std::min(std::max(y1, y2), area.bottom);
  if (x < area.left || x > area.right) return;
  const uint8_t mask = DotMask(x);
  const int column = ByteColumnOf(x);
  for (int y = first; y <= last; ++y) {
    uint8_t& byte = page.Line(y)[column];
    byte = CombineByte(byte, mask, mode);
  }
}

// The eight dots of each point pair, through `plot`, which clips.
template <class Plot>
void TraceEllipse(const EllipseParams& ellipse, Plot&& plot) {
  const int x0 = ellipse.centreX;
  const int y0 = ellipse.centreY;
  const int aspect = std::clamp<int>(ellipse.aspect, kMinAspect, kMaxAspect);
  WalkEllipse(ellipse.radius, [&](int a, int b) {
    // Only vertical offsets are scaled: at aspect 598 an offset of 10 becomes 5.
    const int scaledB = ScaledOffset(b, aspect);
    plot(x0 + a, y0 + scaledB);
    plot(x0 + a, y0 - scaledB);
    plot(x0 - a, y0 - scaledB);
    plot(x0 - a, y0 + scaledB);
    const int scaledA = ScaledOffset(a, aspect);
    plot(x0 + b, y0 + scaledA);
    plot(x0 + b, y0 - scaledA);
    plot(x0 - b, y0 - scaledA);
    plot(x0 - b, y0 + scaledA);
  });
}

}  // namespace

void PlotPageDot(PageBuffer& page, int x, int y, PlotMode mode) {
  if (OnPage(x, y)) PlotOnPage(page, x, y, CombineOf(mode));
}

void DrawPageLine(PageBuffer& page, int x1, int y1, int x2, int y2, PlotMode mode) {
  DrawPageLine(page, x1, y1, x2, y2, mode, PageArea{});
}

void DrawPageLine(PageBuffer& page, int x1, int y1, int x2, int y2, PlotMode mode,
                  const PageArea& area) {
  if (x1 == x2 && y1 == y2) return;
  const PageArea within = OnPageArea(area);
  // An area wholly off the page comes out reversed, such as 960..959, and must not reach the walk
  // as an empty width.
  if (within.left > within.right || within.top > within.bottom) return;
  const Combine combine = CombineOf(mode);
  if (y1 == y2) {
    PlotRun(page, x1, x2, y1, combine, within);
  } else if (x1 == x2) {
    PlotColumn(page, x1, y1, y2, combine, within);
  } else {
    // The walk gets the line's own ends, not cut ones, since a walk begun at the edge would
    // restart the error and could pick other dots. PlotOnPage checks nothing and relies on the
    // limits passed here.
    WalkLineWithin(x1, y1, x2, y2, within.left, within.top, within.right - within.left + 1,
                   within.bottom - within.top + 1,
                   [&](int x, int y) { PlotOnPage(page, x, y, combine); });
  }
}

void DrawPageBox(PageBuffer& page, int x1, int y1, int x2, int y2, PlotMode mode) {
  DrawPageBox(page, x1, y1, x2, y2, mode, PageArea{});
}

void DrawPageBox(PageBuffer& page, int x1, int y1, int x2, int y2, PlotMode mode,
                 const PageArea& area) {
  DrawPageLine(page, x1, y1, x2, y1, mode, area);
  // The sides start one line below the top and the bottom leaves out both corners, so that Invert
  // does not undo a corner: (0,0)-(4,3) gives 5 + 3 + 3 + 3 = 14 dots.
  DrawPageLine(page, x1, y1 + 1, x1, y2, mode, area);
  DrawPageLine(page, x2, y2, x2, y1 + 1, mode, area);
  DrawPageLine(page, x2 - 1, y2, x1 + 1, y2, mode, area);
}

void DrawPageEllipse(PageBuffer& page, const EllipseParams& ellipse) {
  const Combine combine = CombineOf(ellipse.mode);
  TraceEllipse(ellipse, [&](int x, int y) {
    if (OnPage(x, y)) PlotOnPage(page, x, y, combine);
  });
}

void DrawScreenEllipse(Platform& platform, const EllipseParams& ellipse) {
  TraceEllipse(ellipse, [&](int x, int y) {
    if (x >= kViewLeftDot && x <= kViewRightDot && y >= kViewTopLine && y <= kViewBottomLine) {
      PlotScreenDot(platform, x, y, ellipse.mode);
    }
  });
}

}  // namespace vellomir
