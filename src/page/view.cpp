/*
 * Copies the part of the page that lies under the view window, and the matching parts of the
 * rulers, into screen memory. The view position picks the source bytes, and app.rulerMarks
 * remembers the position each ruler was drawn for, so a ruler is copied again only when its own
 * coordinate has changed.
 */
#include "page/view.h"

#include <algorithm>
#include <cstring>

#include "app/app.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

constexpr int kVerticalRulerEntryBytes = 2;

const uint8_t* RulerPicture(const App& app) {
  const bool centimetres =
      app.settings.rulerReading == RulerReading::Centimeters && app.centimetreRulers.loaded;
  return centimetres ? app.centimetreRulers.images.bytes.data() : app.rulers.bytes.data();
}

void DrawHorizontalRuler(App& app) {
  const uint8_t* picture = RulerPicture(app);
  for (int r = 0; r < kHorizontalRulerLines; ++r) {
    // Each row is cut from 120 bytes starting at h; at h = 58 the 62 bytes copied end exactly at
    // the row's end.
    std::memcpy(ScreenLineBytes(app.platform, kHorizontalRulerTopLine + r) + kViewLeftColumn,
                picture + kPageWidthBytes * r + app.view.h, kViewWidthBytes);
  }
}

void DrawVerticalRuler(App& app) {
  // The vertical entries follow the 1,320 bytes of the horizontal ruler: at v = 8 the top line
  // takes the entry at byte 1,320 + 16 = 1,336.
  const uint8_t* entries = RulerPicture(app) + kHorizontalRulerBytes;
  for (int k = 0; k < kViewHeightLines; ++k) {
    std::memcpy(ScreenLineBytes(app.platform, kViewTopLine + k) + kVerticalRulerColumn,
                entries + kVerticalRulerEntryBytes * (app.view.v + k), kVerticalRulerEntryBytes);
  }
}

}  // namespace

void RefreshView(App& app, Refresh form) {
  // Commands keep the position in range; holding it there here as well means no copy below
  // can ever reach past the page or the ruler pictures.
  app.view.h = std::clamp(app.view.h, 0, kViewMaxH);
  app.view.v = std::clamp(app.view.v, 0, kViewMaxV);
  if (form == Refresh::Moved) {
    if (app.view.h != app.rulerMarks.h) {
      DrawHorizontalRuler(app);
      app.rulerMarks.h = app.view.h;
    }
    if (app.view.v != app.rulerMarks.v) {
      DrawVerticalRuler(app);
      app.rulerMarks.v = app.view.v;
    }
  }
  for (int k = 0; k < kViewHeightLines; ++k) {
    std::memcpy(ScreenLineBytes(app.platform, kViewTopLine + k) + kViewLeftColumn,
                app.page.Line(app.view.v + k) + app.view.h, kViewWidthBytes);
  }
}

void ResetView(App& app) {
  app.view = ViewPosition{};
  // Marks of -1 match no clamped position, so the next Moved refresh draws both rulers.
  app.rulerMarks = RulerMarks{};
}

}  // namespace vellomir
