// The title drawing played at start-up: two figures drawn dot by dot from "title   .scr".
#pragma once

#include <array>
#include <cstdint>

namespace vellomir {

class Platform;

// The file: (dx, dy) pairs of signed bytes, dx first; figure 1 takes the first 717 pairs and
// figure 2 the next 800. Anything after the 3,034 bytes of the pairs is read and ignored.
constexpr int kTitleFigure1Steps = 717;
constexpr int kTitleFigure2Steps = 800;
constexpr int kTitleStepBytes = 2 * (kTitleFigure1Steps + kTitleFigure2Steps);  // 3,034
constexpr int kTitleFileBytes = 12340;
constexpr uint32_t kTitleStepPauseUnits = 240;

// Figure 1 starts at (45, 90) and plots 718 dots, figure 2 at (350, 63) with 801; after each
// dot but a figure's last the next pair moves the pen and a pause of 240 units follows, so
// the whole drawing makes 1,517 pauses. Dots off the screen are not drawn.
using TitleFile = std::array<uint8_t, kTitleFileBytes>;
void DrawTitle(Platform& platform, const TitleFile& title);

}  // namespace vellomir
