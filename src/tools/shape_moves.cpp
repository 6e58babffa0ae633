#include "tools/shape_moves.h"

#include <array>

#include "shell/screen_layout.h"
#include "tools/ellipse_walk.h"

namespace vellomir {
namespace {

constexpr int kCoarseDots = 8;
constexpr int kHotSpotToPageX = kViewLeftDot - kCrossHotSpotOffset;  // 133
constexpr int kHotSpotToPageY = kViewTopLine - kCrossHotSpotOffset;  // 13
constexpr int kViewWidthDots = kDotsPerByte * kViewWidthBytes;       // 496

constexpr size_t IndexOf(Arrow arrow, Step step) {
  return 2 * static_cast<size_t>(arrow) + static_cast<size_t>(step);
}

enum class Axis : uint8_t { Across, Down };

// One step of the cross: the move on the screen and the bound its new place must keep.
struct CrossStep {
  Axis axis;
  int delta;
  int bound;  // lowest place for a step back, highest for a step on
};
constexpr std::array<CrossStep, 8> kCrossSteps = {{
    {Axis::Across, -8, 136},  // Left: X > 143
    {Axis::Across, -1, 136},  // fine Left: X >= 137
    {Axis::Across, 8, 625},   // Right: X < 618
    {Axis::Across, 1, 623},   // fine Right: X < 623
    {Axis::Down, -8, 16},     // Up: Y >= 24
    {Axis::Down, -1, 16},     // fine Up: Y > 16
    {Axis::Down, 8, 136},     // Down: Y < 129
    {Axis::Down, 1, 137},     // fine Down: Y < 137
}};

// One step of the view along an axis, if the page's edge allows it; +1 or -1.
bool ScrollView(ViewPosition& view, Axis axis, int direction) {
  int& place = axis == Axis::Across ? view.h : view.v;
  const int step = axis == Axis::Across ? 1 : kViewStepLines;
  const int limit = axis == Axis::Across ? kViewMaxH : kViewMaxV;
  const int next = place + direction * step;
  if (next < 0 || next > limit) return false;
  place = next;
  return true;
}

enum class CircleValue : uint8_t { Radius, Aspect };
struct CircleStep {
  CircleValue value;
  int delta;
  int lowest;
  int highest;
};
constexpr std::array<CircleStep, 8> kCircleSteps = {{
    {CircleValue::Radius, -5, 2, kMaxEllipseRadius},     // Left: r >= 7
    {CircleValue::Radius, -1, 1, kMaxEllipseRadius},     // fine Left: r > 1
    {CircleValue::Radius, 5, 1, kMaxEllipseRadius},      // Right: r < 251
    {CircleValue::Radius, 1, 1, kMaxEllipseRadius},      // fine Right: r < 255
    {CircleValue::Aspect, 10, kMinAspect, kMaxAspect},   // Up: k < 991
    {CircleValue::Aspect, 1, kMinAspect, kMaxAspect},    // fine Up: k < 1000
    {CircleValue::Aspect, -10, kMinAspect, kMaxAspect},  // Down: k >= 11
    {CircleValue::Aspect, -1, kMinAspect, kMaxAspect},   // fine Down: k > 1
}};

}  // namespace

PagePoint HotSpotOnPage(const Cross& cross, const ViewPosition& view) {
  return {kDotsPerByte * view.h + cross.x - kHotSpotToPageX, view.v + cross.y - kHotSpotToPageY};
}

PageArea ViewArea(const ViewPosition& view) {
  const int left = kDotsPerByte * view.h;
  return {left, view.v, left + kViewWidthDots - 1, view.v + kViewHeightLines - 1};
}

Cross CrossOn(PagePoint point, const ViewPosition& view) {
  return {point.x - kDotsPerByte * view.h + kHotSpotToPageX, point.y - view.v + kHotSpotToPageY};
}

ShapeMove MoveCross(Cross& cross, ViewPosition& view, Arrow arrow, Step step) {
  const CrossStep& rule = kCrossSteps[IndexOf(arrow, step)];
  int& place = rule.axis == Axis::Across ? cross.x : cross.y;
  const int next = place + rule.delta;
  if (rule.delta < 0 ? next >= rule.bound : next <= rule.bound) {
    place = next;
    return ShapeMove::Moved;
  }
  const int direction = rule.delta < 0 ? -1 : 1;
  if (!ScrollView(view, rule.axis, direction)) return ShapeMove::Refused;
  // The view moved 8 under the cross; a fine step takes the cross 7 back, so it moved 1.
  place -= direction * (kCoarseDots - (rule.delta < 0 ? -rule.delta : rule.delta));
  return ShapeMove::Scrolled;
}

ShapeMove MoveEndPoint(PagePoint& end, ViewPosition& view, Arrow arrow, Step step) {
  const Axis axis = arrow == Arrow::Left || arrow == Arrow::Right ? Axis::Across : Axis::Down;
  const int direction = arrow == Arrow::Left || arrow == Arrow::Up ? -1 : 1;
  const int delta = direction * (step == Step::Fine ? 1 : kCoarseDots);
  int& place = axis == Axis::Across ? end.x : end.y;
  const int origin = axis == Axis::Across ? kDotsPerByte * view.h : view.v;
  const int extent = axis == Axis::Across ? kViewWidthDots : kViewHeightLines;
  const int inView = place + delta - origin;
  if (inView >= 0 && inView < extent) {
    place += delta;
    return ShapeMove::Moved;
  }
  if (!ScrollView(view, axis, direction)) return ShapeMove::Refused;
  place += delta;
  return ShapeMove::Scrolled;
}

ShapeMove ChangeCircle(EllipseParams& circle, Arrow arrow, Step step) {
  const CircleStep& rule = kCircleSteps[IndexOf(arrow, step)];
  uint16_t& value = rule.value == CircleValue::Radius ? circle.radius : circle.aspect;
  const int next = value + rule.delta;
  if (next < rule.lowest || next > rule.highest) return ShapeMove::Refused;
  value = static_cast<uint16_t>(next);
  return ShapeMove::Moved;
}

}  // namespace vellomir
