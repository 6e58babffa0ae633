/*
 * Turns figure descriptions into a stream of signed one-step moves. BuildTitle gathers points into
 * strokes and appends each finished stroke to its figure's path, curves as many short segments and
 * lines as their end points. Once the whole source is read, AppendSteps has PaceEvenly place the
 * dots along each path, checks them and writes their differences. Figures follow one another in
 * source order with nothing between them, and start points are not written, so a reader must know
 * the starts and step counts.
 */
#include "title_figures.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace vellomir::resources {

namespace {

constexpr int kMaxStepDots = 2;
constexpr int kPointsPerCurveSpan = 32;  // how finely a curve is followed before pacing

// Fractions are needed while a curve is followed; PaceEvenly returns whole values in the same
// type.
struct Point {
  double x = 0;
  double y = 0;
};

// Both corners count as inside.
struct Bounds {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Figure {
  int lineNumber = 0;
  int steps = 0;
  Point start;
  Bounds bounds;
  std::vector<Point> path;  // densely followed, from the start on
};

enum class Stroke { Curve, Line };

// A Catmull-Rom curve through the pen and the given points, appended to the path.
void AppendCurve(std::vector<Point>& path, const std::vector<Point>& through) {
  // The path's last point serves as the first knot, so the stroke continues from the pen; the path
  // must not be empty.
  std::vector<Point> knots = {path.back()};
  knots.insert(knots.end(), through.begin(), through.end());
  const size_t last = knots.size() - 1;
  for (size_t i = 0; i < last; ++i) {
    // The end knots stand in for their missing neighbours. With a single given point both ends are
    // doubled and the curve becomes a straight segment.
    const Point p0 = knots[i == 0 ? 0 : i - 1];
    const Point p1 = knots[i];
    const Point p2 = knots[i + 1];
    const Point p3 = knots[i + 2 > last ? last : i + 2];
    // Starts at 1 because the point at t = 0 is already in the path.
    for (int k = 1; k <= kPointsPerCurveSpan; ++k) {
      const double t = static_cast<double>(k) / kPointsPerCurveSpan;
      const double t2 = t * t;
      const double t3 = t2 * t;
      // Gives b at t = 0 and c at t = 1, so the curve passes through every knot.
      auto blend = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                      (3 * b - a - 3 * c + d) * t3);
      };
      path.push_back({blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)});
    }
  }
}

void AppendStroke(Figure& figure, Stroke stroke, const std::vector<Point>& points) {
  if (stroke == Stroke::Curve) {
    AppendCurve(figure.path, points);
  } else {
    // End points are enough for a line, since PaceEvenly interpolates within a segment.
    figure.path.insert(figure.path.end(), points.begin(), points.end());
  }
}

// The dots of the chain: steps + 1 places spaced evenly along the path, rounded to dots.
std::vector<Point> PaceEvenly(const std::vector<Point>& path, int steps) {
  // along[i] is the distance walked from the start to path[i]; the last entry is the whole length.
  std::vector<double> along = {0};
  for (size_t i = 1; i < path.size(); ++i) {
    along.push_back(along.back() +
                    std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y));
  }
  std::vector<Point> dots;
  // Targets only grow, so the segment search goes on from where it stopped. It needs a path of at
  // least two points, and `steps` must not be 0.
  size_t segment = 1;
  for (int k = 0; k <= steps; ++k) {
    const double target = along.back() * k / steps;
    while (segment + 1 < path.size() && along[segment] < target) ++segment;
    const double length = along[segment] - along[segment - 1];
    // Repeated points make a segment of length 0; t = 0 avoids dividing by it.
    const double t = length > 0 ? (target - along[segment - 1]) / length : 0;
    const Point& a = path[segment - 1];
    const Point& b = path[segment];
    // Rounding the places, not the moves, keeps errors from adding up along the chain.
    dots.push_back({std::round(a.x + (b.x - a.x) * t), std::round(a.y + (b.y - a.y) * t)});
  }
  return dots;
}

// Writes two bytes per step. A failure can leave part of the figure in `file`, which BuildTitle
// then drops.
bool AppendSteps(const SourceText& source, const Figure& figure, std::vector<uint8_t>& file) {
  if (figure.path.size() < 2) return source.Fail(figure.lineNumber, "the figure has no path");
  const std::vector<Point> dots = PaceEvenly(figure.path, figure.steps);
  for (size_t k = 0; k < dots.size(); ++k) {
    const int x = static_cast<int>(dots[k].x);
    const int y = static_cast<int>(dots[k].y);
    if (x < figure.bounds.x1 || x > figure.bounds.x2 || y < figure.bounds.y1 ||
        y > figure.bounds.y2) {
      return source.Fail(figure.lineNumber, "dot " + std::to_string(k) + " at (" +
                                                std::to_string(x) + ", " + std::to_string(y) +
                                                ") leaves the figure's bounds");
    }
    // Dot 0 is the start: it is checked against the bounds but has no move leading to it.
    if (k == 0) continue;
    const int dx = x - static_cast<int>(dots[k - 1].x);
    const int dy = y - static_cast<int>(dots[k - 1].y);
    // The limit holds for each axis separately. A line from (0, 0) to (100, 0) in 50 steps moves 2
    // dots a time and passes; in 40 steps the first place, 2.5, rounds to 3 and fails.
    if (std::abs(dx) > kMaxStepDots || std::abs(dy) > kMaxStepDots) {
      return source.Fail(figure.lineNumber, "the path is too long for its steps (step " +
                                                std::to_string(k) + " jumps)");
    }
    // Negative moves are kept in two's complement: -1 becomes byte 255.
    file.push_back(static_cast<uint8_t>(static_cast<int8_t>(dx)));
    file.push_back(static_cast<uint8_t>(static_cast<int8_t>(dy)));
  }
  return true;
}

// No words after `first` gives an empty list, not a failure, so `curve` or `line` may stand alone
// with its points on the lines below.
std::optional<std::vector<Point>> ParsePoints(const std::vector<std::string>& words, size_t first) {
  if ((words.size() - first) % 2 != 0) return std::nullopt;
  std::vector<Point> points;
  for (size_t i = first; i < words.size(); i += 2) {
    const auto x = ParseNumber(words[i]);
    const auto y = ParseNumber(words[i + 1]);
    if (!x || !y) return std::nullopt;
    points.push_back({static_cast<double>(*x), static_cast<double>(*y)});
  }
  return points;
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildTitle(const SourceText& source) {
  std::vector<Figure> figures;
  Stroke stroke = Stroke::Line;
  std::vector<Point> pending;  // the points of the stroke being read, drawn when it ends
  // Must run before `stroke` changes or another figure is added, because it draws with the current
  // kind into the last figure.
  auto endStroke = [&] {
    if (!pending.empty()) AppendStroke(figures.back(), stroke, pending);
    pending.clear();
  };
  for (const SourceLine& line : source.Lines()) {
    const auto words = DirectiveWords(source, line);
    if (!words) return std::nullopt;
    const std::string& keyword = words->front();
    if (keyword == "figure") {
      // figure N steps S start X Y bounds X1 Y1 X2 Y2
      std::vector<int> values;
      const bool shaped = words->size() == 12 && (*words)[2] == "steps" && (*words)[4] == "start" &&
                          (*words)[7] == "bounds";
      // A misshapen line yields no values, so the count of 7 below tests both the shape and the
      // numbers.
      for (size_t i : {3, 5, 6, 8, 9, 10, 11}) {
        const auto value = shaped ? ParseNumber((*words)[i]) : std::nullopt;
        if (value) values.push_back(*value);
      }
      // At least one step is required, since PaceEvenly divides by the step count.
      if (values.size() != 7 || values[0] < 1) {
        source.Fail(line.number, "figure N steps S start X Y bounds X1 Y1 X2 Y2");
        return std::nullopt;
      }
      if (!figures.empty()) endStroke();
      const Point start = {static_cast<double>(values[1]), static_cast<double>(values[2])};
      figures.push_back(
          {line.number, values[0], start, {values[3], values[4], values[5], values[6]}, {start}});
      continue;
    }
    if (figures.empty()) {
      source.Fail(line.number, "a figure line comes first");
      return std::nullopt;
    }
    // A line without a keyword carries on the current stroke, its points starting at word 0.
    size_t first = 0;
    if (keyword == "curve" || keyword == "line") {
      endStroke();
      stroke = keyword == "curve" ? Stroke::Curve : Stroke::Line;
      first = 1;
    }
    const auto points = ParsePoints(*words, first);
    if (!points) {
      source.Fail(line.number, "expected curve or line and pairs of whole numbers");
      return std::nullopt;
    }
    pending.insert(pending.end(), points->begin(), points->end());
  }
  // No keyword follows the last stroke to end it.
  if (!figures.empty()) endStroke();

  std::vector<uint8_t> file;
  for (const Figure& figure : figures) {
    if (!AppendSteps(source, figure, file)) return std::nullopt;
  }
  return file;
}

}  // namespace vellomir::resources
