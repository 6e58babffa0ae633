#include "page/view.h"

#include <cstring>

#include "platform/video.h"
#include "shell/app.h"

namespace vellomir {
namespace {

uint8_t* ScreenLine(Platform& platform, int line) {
  return platform.VideoMemory() + ScreenLineOffset(line);
}

void DrawHorizontalRuler(App& app) {
  const uint8_t* picture = app.rulers.bytes.data();
  for (int r = 0; r < kHorizontalRulerLines; ++r) {
    std::memcpy(ScreenLine(app.platform, kHorizontalRulerTopLine + r) + kViewLeftColumn,
                picture + kPageWidthBytes * r + app.view.h, kViewWidthBytes);
  }
}

void DrawVerticalRuler(App& app) {
  const uint8_t* entries = app.rulers.bytes.data() + kHorizontalRulerBytes;
  for (int k = 0; k < kViewHeightLines; ++k) {
    std::memcpy(ScreenLine(app.platform, kViewTopLine + k) + kVerticalRulerColumn,
                entries + 2 * (app.view.v + k), 2);
  }
}

}  // namespace

void RefreshView(App& app, Refresh form) {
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
    std::memcpy(ScreenLine(app.platform, kViewTopLine + k) + kViewLeftColumn,
                app.page.Line(app.view.v + k) + app.view.h, kViewWidthBytes);
  }
}

void ResetView(App& app) {
  app.view = ViewPosition{};
  app.rulerMarks = RulerMarks{};
}

}  // namespace vellomir
