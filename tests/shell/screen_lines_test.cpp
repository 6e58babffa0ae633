// Screen dots, the line walk and rectangles.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "services_machine.h"
#include "shell/line_walk.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

using testing::ServicesMachine;
using Dot = std::pair<int, int>;

// The walk exactly as the rule states it, every step taken, dots off the area dropped.
std::vector<Dot> ReferenceWalk(int x1, int y1, int x2, int y2, int width, int height) {
  // The longer axis steps every time, and e gathers the shorter length until it passes half the
  // longer one. From (0, 0) to (5, 2) the half is 5 / 2 = 2: e goes to 2, then 4, which passes it,
  // so y becomes 1 and e drops to -1; then 1, then 3, so y becomes 2. The differences are taken in
  // int, so the ends must not lie too far apart for it.
  std::vector<Dot> dots;
  const int dx = std::abs(x2 - x1), sx = x2 >= x1 ? 1 : -1;
  const int dy = std::abs(y2 - y1), sy = y2 >= y1 ? 1 : -1;
  int x = x1, y = y1, e = 0;
  const auto keep = [&] {
    // Only the recording is clipped. x, y and e step on regardless, so a line entering the area
    // has the same rounding as the whole line.
    if (x >= 0 && x < width && y >= 0 && y < height) dots.emplace_back(x, y);
  };
  if (dx >= dy) {
    for (int n = 0; n <= dx; ++n) {
      keep();
      x += sx;
      e += dy;
      if (e > dx / 2) e -= dx, y += sy;
    }
  } else {
    for (int n = 0; n <= dy; ++n) {
      keep();
      y += sy;
      e += dx;
      if (e > dy / 2) e -= dy, x += sx;
    }
  }
  return dots;
}

// Keeps the dots in the order they are visited, repeats included, so that a comparison catches
// both.
std::vector<Dot> Walked(int x1, int y1, int x2, int y2, int width = 640, int height = 200) {
  std::vector<Dot> dots;
  WalkLine(x1, y1, x2, y2, width, height, [&](int x, int y) { dots.emplace_back(x, y); });
  return dots;
}

// Reads the dots back from video memory, so it gives a drawn shape only when the screen was blank
// before.
std::set<Dot> LitDots(ServicesMachine& machine) {
  std::set<Dot> dots;
  for (int y = 0; y < kScreenHeightLines; ++y) {
    for (int x = 0; x < kScreenWidthDots; ++x) {
      if (machine.IsLit(x, y)) dots.emplace(x, y);
    }
  }
  return dots;
}

TEST(ScreenLine_Walk, PlotsTheDotsOfTheRuleInOrder) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<Dot> dots;
  };
  // From (10, 10) to (6, 9) e passes 4 / 2 = 2 at the third step, so y changes at x = 7. The
  // forward twin also changes at its third step, which is x = 9, so the two differ at x = 8.
  const Case cases[] = {
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},  // a tie walks along x
      {7, 7, 7, 7, {{7, 7}}},
      {3, 4, 0, 4, {{3, 4}, {2, 4}, {1, 4}, {0, 4}}},
      // Reversed directions round differently from their forward twins.
      {10, 10, 6, 9, {{10, 10}, {9, 10}, {8, 10}, {7, 9}, {6, 9}}},
      {6, 9, 10, 10, {{6, 9}, {7, 9}, {8, 9}, {9, 10}, {10, 10}}},
      {3, 10, 2, 5, {{3, 10}, {3, 9}, {3, 8}, {2, 7}, {2, 6}, {2, 5}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Walked(c.x1, c.y1, c.x2, c.y2), c.dots)
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    ServicesMachine machine;
    DrawScreenLine(machine.platform, c.x1, c.y1, c.x2, c.y2, PlotMode::Set);
    EXPECT_EQ(LitDots(machine), std::set<Dot>(c.dots.begin(), c.dots.end()));
  }
}

// The walk skips the steps off the area; what it visits must be what every step would give.
TEST(ScreenLine_Walk, ClippedWalkMatchesTheFullWalk) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // These cross one or more edges, reach one dot past both sides, or miss the screen altogether,
  // where the expected walk is empty.
  std::vector<Case> cases = {
      {-1000, -300, 1500, 400}, {-5, -5, 700, 250},      {639, 199, -100, 150},
      {700, -40, -60, 260},     {320, -5000, 300, 5000}, {-1, 0, 640, 0},
      {0, -1, 0, 200},          {-3000, 100, -10, 100},  {650, 10, 700, 190}};
  uint32_t seed = 99;
  // Gives -2000 to 2000, well beyond the screen on each side. The fixed seed makes each run check
  // the same lines.
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % 4001) - 2000;
  };
  for (int i = 0; i < 300; ++i) cases.push_back({next(), next(), next(), next()});
  for (const Case& c : cases) {
    EXPECT_EQ(Walked(c.x1, c.y1, c.x2, c.y2), ReferenceWalk(c.x1, c.y1, c.x2, c.y2, 640, 200))
        << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST(ScreenLine_Walk, ExtremeEndsStayCheapAndExact) {
  // The reference cannot serve here, as these differences overflow an int. With both lengths
  // equal, x and y step together, so the screen shows (0, 0) to (199, 199), cut by its height.
  std::vector<Dot> diagonal;
  for (int i = 0; i < kScreenHeightLines; ++i) diagonal.emplace_back(i, i);
  EXPECT_EQ(Walked(INT_MIN, INT_MIN, INT_MAX, INT_MAX), diagonal);
  // A walk along x visits one dot in each column, so 640 columns bound the count.
  EXPECT_TRUE(Walked(INT_MAX, INT_MIN, INT_MIN, INT_MAX).size() <= 640u);
  EXPECT_TRUE(Walked(INT_MIN, 5, INT_MIN, 5).empty());
  EXPECT_TRUE(Walked(0, 0, 5, 5, 0, 0).empty());
}

TEST(ScreenLine_Draw, OffScreenPartsLeaveHiddenBytesAlone) {
  ServicesMachine machine;
  DrawScreenLine(machine.platform, -50, -50, 900, 400, PlotMode::Set);
  DrawScreenLine(machine.platform, 639, 0, 639, 5000, PlotMode::Set);
  DrawScreenLine(machine.platform, INT_MIN, 199, INT_MAX, 199, PlotMode::Set);
  for (int half = 0; half < 2; ++half) {
    for (int i = 8000; i < 8192; ++i) EXPECT_EQ(machine.Video()[half * 8192 + i], 0) << i;
  }
  EXPECT_TRUE(machine.IsLit(639, 199));
  EXPECT_TRUE(machine.IsLit(0, 199));
}

TEST(ScreenDot_Plot, ClearsSetsOrInvertsOneDot) {
  ServicesMachine machine;
  PlotScreenDot(machine.platform, 0, 0, PlotMode::Set);
  PlotScreenDot(machine.platform, 639, 199, PlotMode::Set);
  PlotScreenDot(machine.platform, 10, 3, PlotMode::Invert);
  EXPECT_EQ(machine.Video()[0], 0x80);
  EXPECT_EQ(machine.Video()[8192 + 80 * 99 + 79], 0x01);
  EXPECT_EQ(machine.Byte(3, 1), 0x20);
  PlotScreenDot(machine.platform, 10, 3, PlotMode::Invert);
  PlotScreenDot(machine.platform, 0, 0, PlotMode::Clear);
  EXPECT_EQ(machine.Byte(3, 1), 0);
  EXPECT_EQ(machine.Video()[0], 0);
}

TEST(ScreenDot_Plot, DotsOffTheScreenChangeNothing) {
  ServicesMachine machine;
  machine.FillNoise();
  const auto before = machine.Snapshot();
  // Unchecked, (640, 199) would reach byte 8000 of the second half, which is hidden; the snapshot
  // covers those bytes too.
  const Dot offScreen[] = {{-1, 0},  {640, 0},     {0, -1},      {0, 200},  {640, 199},
                           {-1, -1}, {INT_MIN, 0}, {0, INT_MAX}, {1000, 5}, {5, 100000}};
  for (const auto& [x, y] : offScreen) {
    // Invert changes a byte whatever it holds, while Set would not show on a dot already lit.
    PlotScreenDot(machine.platform, x, y, PlotMode::Invert);
    PlotScreenDot(machine.platform, x, y, PlotMode::Set);
  }
  EXPECT_EQ(machine.Snapshot(), before);
}

TEST(ScreenBox_Draw, PlotsEachOutlineDotOnce) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // The last two are two dots wide: their bottom has no dots of its own between the corners.
  const Case cases[] = {{10, 20, 30, 25},    {0, 0, 639, 199}, {5, 5, 7, 7},
                        {100, 50, 102, 150}, {10, 20, 11, 25}, {300, 100, 301, 101}};
  for (const Case& c : cases) {
    ServicesMachine machine;
    // Invert exposes a dot plotted twice: it goes dark again and is missing from the lit set. The
    // corners, shared by two sides, are where that can happen.
    DrawScreenBox(machine.platform, c.x1, c.y1, c.x2, c.y2, PlotMode::Invert);
    std::set<Dot> outline;
    for (int x = c.x1; x <= c.x2; ++x) outline.insert({x, c.y1}), outline.insert({x, c.y2});
    for (int y = c.y1; y <= c.y2; ++y) outline.insert({c.x1, y}), outline.insert({c.x2, y});
    EXPECT_EQ(LitDots(machine), outline) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST(ScreenBox_Draw, TwiceInInvertRestoresTheScreen) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {{10, 20, 30, 25},     {0, 0, 639, 199},           {-20, -10, 50, 40},
                        {600, 180, 700, 260}, {-5, 100, 645, 101},        {INT_MIN, INT_MIN, 3, 3},
                        {630, 2, INT_MAX, 9}, {INT_MIN, 0, INT_MAX, 199}, {-10, -9, -2, -1}};
  for (const Case& c : cases) {
    ServicesMachine machine;
    machine.FillNoise();
    const auto before = machine.Snapshot();
    // The second call must reach exactly the dots of the first, also where the corners lie off the
    // screen. The outline itself is checked in the test above.
    DrawScreenBox(machine.platform, c.x1, c.y1, c.x2, c.y2, PlotMode::Invert);
    DrawScreenBox(machine.platform, c.x1, c.y1, c.x2, c.y2, PlotMode::Invert);
    EXPECT_EQ(machine.Snapshot(), before) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

// A corner far off the screen draws the same visible sides as one just off it.
TEST(ScreenBox_Draw, FarCornersShowTheSameSidesAsNearOnes) {
  ServicesMachine far;
  ServicesMachine near;
  DrawScreenBox(far.platform, INT_MIN, -100000, 20, 30, PlotMode::Set);
  DrawScreenBox(near.platform, -1, -1, 20, 30, PlotMode::Set);
  EXPECT_EQ(far.Snapshot(), near.Snapshot());
}

}  // namespace
}  // namespace vellomir
