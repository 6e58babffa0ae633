// The walk that every ellipse outline follows, on the page and on the screen alike. It works on
// offsets from the centre: for a radius r (1..255) it visits point pairs (a, b), from
// (r - 1, 0) round to the diagonal, and each pair stands for eight dots (see DrawPageEllipse).
#pragma once

#include <cstdint>

namespace vellomir {

constexpr int kMinEllipseRadius = 1;
constexpr int kMaxEllipseRadius = 255;
constexpr int kMinAspect = 1;
constexpr int kMaxAspect = 1000;  // thousandths
constexpr int kAspectDenominator = 1000;

// The rounded root of q (0..65,535): with n the least integer of at least 1 whose square is at
// least q, n when 1 <= n^2 - q <= n - 1, else n - 1. It is the nearest whole number to the
// square root except at exact squares s^2 (s >= 1), which give s - 1: R(3) = 2, R(4) = 1.
constexpr int RoundedRoot(int q) {
  // The floor of the square root, one bit at a time from the top (q < 2^16: 8 bits).
  int root = 0;
  for (int bit = 1 << 7; bit != 0; bit >>= 1) {
    if ((root + bit) * (root + bit) <= q) root += bit;
  }
  const int n = root * root == q && root >= 1 ? root : root + 1;
  const int over = n * n - q;
  return over >= 1 && over <= n - 1 ? n : n - 1;
}

// Calls visit(a, b) for each point pair of the outline of radius r, in order. Radius 5 visits
// (4, 0) (4, 1) (3, 2) (2, 3) (2, 4). A radius outside 1..255 is taken as the nearest of them.
template <class Visit>
void WalkEllipse(int radius, Visit&& visit) {
  const int r = radius < kMinEllipseRadius   ? kMinEllipseRadius
                : radius > kMaxEllipseRadius ? kMaxEllipseRadius
                                             : radius;
  int a = r - 1;
  int firstB = 0;
  for (;;) {
    const int t = RoundedRoot(r * r - a * a);
    int b = firstB;
    do {
      visit(a, b);
      ++b;
    } while (b < t);
    if (a <= b - 1) return;
    firstB = t;
    --a;
  }
}

// A vertical offset under the aspect, rounded down: offset x aspect / 1000. 255 x 1000 fits an
// int with room to spare.
constexpr int ScaledOffset(int offset, int aspect) {
  return offset * aspect / kAspectDenominator;
}

}  // namespace vellomir
