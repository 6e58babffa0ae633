/*
 * Walks one table of signed steps through two figures in turn, plotting a dot at the start and
 * after each move.
 */
#include "app/title_drawing.h"

#include "platform/platform.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

struct Figure {
  int startX;
  int startY;
  int stepCount;
};
constexpr Figure kFigures[] = {{45, 90, kTitleFigure1Steps}, {350, 63, kTitleFigure2Steps}};

}  // namespace

void DrawTitle(Platform& platform, const TitleFile& title) {
  const uint8_t* step = title.data();
  for (const Figure& figure : kFigures) {
    int x = figure.startX;
    int y = figure.startY;
    PlotScreenDot(platform, x, y, PlotMode::Set);
    // The step pointer is not reset between figures, so the second begins at byte 1,434, after 717
    // two-byte pairs.
    for (int i = 0; i < figure.stepCount; ++i, step += 2) {
      x += static_cast<int8_t>(step[0]);
      y += static_cast<int8_t>(step[1]);
      platform.Delay(kTitleStepPauseUnits);
      PlotScreenDot(platform, x, y, PlotMode::Set);
    }
  }
}

}  // namespace vellomir
