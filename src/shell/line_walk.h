// The integer walk of a straight line, shared by everything that draws lines on a grid of
// dots.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vellomir {

// Calls visit(x, y) for each dot of the line from (x1, y1) to (x2, y2) that lies inside
// 0 <= x < widthDots, 0 <= y < heightLines, in order from the first end, both ends included.
// The walk steps along the longer axis (along x on a tie) and moves the other coordinate once
// its error passes half the longer distance. (0,0)-(5,2) visits (0,0) (1,0) (2,1) (3,1) (4,2)
// (5,2); (0,0)-(2,5) visits (0,0) (0,1) (1,2) (1,3) (2,4) (2,5); equal ends visit that dot.
// Steps outside the area are skipped without walking them, so any int ends are cheap.
// WalkLineWithin visits only the dots inside left <= x < left + widthDots and
// top <= y < top + heightLines: the same dots the whole walk visits there, no others.
template <class Visit>
void WalkLineWithin(int x1, int y1, int x2, int y2, int left, int top, int widthDots,
                    int heightLines, Visit&& visit) {
  const int64_t dx = int64_t{x2} - x1;
  const int64_t dy = int64_t{y2} - y1;
  const uint64_t absDx = static_cast<uint64_t>(dx < 0 ? -dx : dx);
  const uint64_t absDy = static_cast<uint64_t>(dy < 0 ? -dy : dy);
  const bool alongX = absDx >= absDy;
  // The major axis is the one stepped every time, the minor the one stepped by the error.
  const uint64_t major = alongX ? absDx : absDy;
  const uint64_t minor = alongX ? absDy : absDx;
  // Measured from the area's corner: the walk depends only on the ends' distances.
  const int64_t majorOrigin = alongX ? left : top;
  const int64_t minorOrigin = alongX ? top : left;
  const int64_t majorStart = (alongX ? int64_t{x1} : int64_t{y1}) - majorOrigin;
  const int64_t minorStart = (alongX ? int64_t{y1} : int64_t{x1}) - minorOrigin;
  const int majorStep = (alongX ? dx : dy) >= 0 ? 1 : -1;
  const int minorStep = (alongX ? dy : dx) >= 0 ? 1 : -1;
  const int64_t majorLimit = alongX ? widthDots : heightLines;
  const int64_t minorLimit = alongX ? heightLines : widthDots;
  const uint64_t half = major / 2;

  // The steps n (0..major) whose major coordinate majorStart + majorStep * n is inside.
  int64_t firstStep = 0;
  int64_t lastStep = static_cast<int64_t>(major);
  if (majorStep > 0) {
    firstStep = std::max<int64_t>(firstStep, -majorStart);
    lastStep = std::min<int64_t>(lastStep, majorLimit - 1 - majorStart);
  } else {
    firstStep = std::max<int64_t>(firstStep, majorStart - (majorLimit - 1));
    lastStep = std::min<int64_t>(lastStep, majorStart);
  }
  if (firstStep > lastStep) return;

  // After n steps the error has grown by n * minor and dropped by major once for each minor
  // step, and stays in (half - major, half]: so the minor steps so far are the fewest that
  // bring it to half or below. Both factors are below 2^32, so the product fits.
  const uint64_t grown = static_cast<uint64_t>(firstStep) * minor;
  const uint64_t minorSteps = grown > half ? (grown - half + major - 1) / major : 0;
  int64_t error = static_cast<int64_t>(grown - minorSteps * major);
  int64_t majorAt = majorStart + majorStep * firstStep;
  int64_t minorAt = minorStart + minorStep * static_cast<int64_t>(minorSteps);

  for (int64_t n = firstStep; n <= lastStep; ++n) {
    // The minor coordinate only moves one way: once past the area it never comes back.
    if (minorStep > 0 ? minorAt >= minorLimit : minorAt < 0) break;
    if (minorAt >= 0 && minorAt < minorLimit) {
      const auto majorDot = static_cast<int>(majorAt + majorOrigin);
      const auto minorDot = static_cast<int>(minorAt + minorOrigin);
      if (alongX) {
        visit(majorDot, minorDot);
      } else {
        visit(minorDot, majorDot);
      }
    }
    majorAt += majorStep;
    error += static_cast<int64_t>(minor);
    if (error > static_cast<int64_t>(half)) {
      error -= static_cast<int64_t>(major);
      minorAt += minorStep;
    }
  }
}

template <class Visit>
void WalkLine(int x1, int y1, int x2, int y2, int widthDots, int heightLines, Visit&& visit) {
  WalkLineWithin(x1, y1, x2, y2, 0, 0, widthDots, heightLines, visit);
}

}  // namespace vellomir
