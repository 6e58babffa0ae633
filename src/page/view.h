// Where the view window lies on the page, the ruler pictures that move with it, and the
// refresh that every command calls after changing the page or the view position.
#pragma once

#include <array>
#include <cstdint>

#include "page/page_buffer.h"
#include "shell/screen_layout.h"

namespace vellomir {

struct App;

constexpr int kViewMaxH = kPageWidthBytes - kViewWidthBytes;    // 58
constexpr int kViewMaxV = kPageHeightLines - kViewHeightLines;  // 960
constexpr int kViewStepLines = 8;

struct ViewPosition {
  int h = 0;  // page byte column at the view's left edge, 0..58
  int v = 0;  // page line at the view's top, 0..960
};

// The h and v for which the rulers were last drawn; kRulerMarkInvalid forces a redraw.
constexpr int kRulerMarkInvalid = -1;
struct RulerMarks {
  int h = kRulerMarkInvalid;
  int v = kRulerMarkInvalid;
};

// "rulers  .dat": the horizontal ruler (11 rows of 120 bytes), then the vertical one (1,088
// entries of 2 bytes, one per page line).
constexpr int kHorizontalRulerBytes = kHorizontalRulerLines * kPageWidthBytes;  // 1,320
constexpr int kVerticalRulerBytes = 2 * kPageHeightLines;                       // 2,176
constexpr int kRulerFileBytes = kHorizontalRulerBytes + kVerticalRulerBytes;    // 3,496
struct RulerImages {
  std::array<uint8_t, kRulerFileBytes> bytes{};
};

// The same layout in centimetres ("rulerscm.dat"), drawn instead of the inch pictures while
// the ruler reading is CENTIMETERS. Without the file the inch pictures stay.
struct CentimetreRulers {
  RulerImages images;
  bool loaded = false;
};

// Page places under screen places of the view window.
constexpr int PageByteUnder(const ViewPosition& view, int column, int line) {
  return kPageWidthBytes * (view.v + line - kViewTopLine) + view.h + column - kViewLeftColumn;
}
constexpr int PageDotUnder(const ViewPosition& view, int x) {
  return 8 * view.h + x - kViewLeftDot;
}
constexpr int PageLineUnder(const ViewPosition& view, int line) {
  return view.v + line - kViewTopLine;
}

enum class Refresh {
  Plain,  // the page changed under an unmoved view, or a command gives the view back
  Moved,  // h or v changed: bring the rulers up to date first
};
void RefreshView(App& app, Refresh form);
// h = v = 0 and both rulers marked for redrawing; does not refresh by itself.
void ResetView(App& app);

}  // namespace vellomir
