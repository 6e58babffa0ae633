/*
 * Reads ruler scales, tick marks and digit art, and draws each ruler as two pictures, one across
 * the page and one down it. Reading finishes before drawing starts, so the digits may stand
 * anywhere in the source; a mark, however, joins the latest ruler above it. For each mark,
 * ForEachTick works out the places and DrawRuler adds a tick and perhaps a figure at each. Both
 * pictures are then packed into one run of bytes per ruler.
 */
#include "ruler_pictures.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "dot_image.h"

namespace vellomir::resources {

namespace {

constexpr int kPageWidthDots = 960;
constexpr int kPageHeightLines = 1088;
constexpr int kHorizontalRows = 11;
constexpr int kVerticalWidthDots = 16;
constexpr int kDigitCount = 10;
constexpr int kDigitWidthDots = 3;
constexpr int kDigitGapDots = 1;

// Where a figure goes relative to its tick.
constexpr int kAcrossFigureOffsetDots = 2;
constexpr int kAcrossFigureTopRow = 1;
constexpr int kDownFigureLeftDot = 1;
constexpr int kDownFigureOffsetLines = 2;

// acrossRows and downDots are the tick lengths on the two rulers. A figure shows the tick's count
// from 0, which equals the unit number when divisions is 1.
struct Mark {
  int divisions = 1;  // ticks per unit
  int acrossRows = 0;
  int downDots = 0;
  bool figure = false;
};

// Scales are fractional because a unit need not be a whole number of dots, and the two directions
// have their own.
struct Ruler {
  std::string fileName;
  double dotsPerUnit = 0;
  double linesPerUnit = 0;
  std::vector<Mark> marks;
};

using DigitArt = std::array<std::vector<std::string>, kDigitCount>;

// "120", "960/20.32": a positive number or a quotient of two.
std::optional<double> ParseRatio(const std::string& word) {
  // "960/20.32" gives about 47.244, while a word without a slash is parsed whole. With a second
  // slash the denominator has text left over and is refused.
  const size_t slash = word.find('/');
  auto parse = [](const std::string& text) -> std::optional<double> {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Empty text needs its own test, since strtod then stops on the ending zero as it does after a
    // full number. Writing !(value > 0) refuses NaN as well as zero and negatives.
    if (text.empty() || *end != '\0' || !(value > 0)) return std::nullopt;
    return value;
  };
  if (slash == std::string::npos) return parse(word);
  const auto numerator = parse(word.substr(0, slash));
  const auto denominator = parse(word.substr(slash + 1));
  if (!numerator || !denominator) return std::nullopt;
  return *numerator / *denominator;
}

// "1" or "1/8": the number of ticks per unit.
std::optional<int> ParseDivisions(const std::string& word) {
  if (word == "1") return 1;
  // Searching back from position 0 can match only at the start, which makes this a prefix test.
  if (word.rfind("1/", 0) != 0) return std::nullopt;
  const auto divisions = ParseNumber(word.substr(2));
  if (!divisions || *divisions < 1) return std::nullopt;
  return divisions;
}

// Each digit moves the place on by 4 dots: 12 drawn at x = 122 has its 1 at 122 and its 2 at 126.
// The number must not be negative, as a minus sign has no entry in `digits`.
void DrawFigure(DotImage& image, const DigitArt& digits, int number, int xDots, int yLines) {
  const std::string text = std::to_string(number);
  for (char c : text) {
    image.Paste(digits[c - '0'], xDots, yLines);
    xDots += kDigitWidthDots + kDigitGapDots;
  }
}

// Every tick of a mark at its rounded place: the k-th tick of `divisions` per unit.
template <class Draw>
void ForEachTick(double dotsPerUnit, int divisions, int extentDots, Draw draw) {
  for (int k = 0;; ++k) {
    // Each place is computed from k, not from the tick before, so rounding errors do not add up.
    // At 47.244 dots per unit the ticks fall on 0, 47, 94 and 142, where adding a rounded 47 would
    // give 141. The scale must be positive for the loop to end, which ParseRatio ensures.
    const int place = static_cast<int>(std::lround(k * dotsPerUnit / divisions));
    if (place >= extentDots) break;
    draw(place, k);
  }
}

// The result is 11 rows of 120 bytes and then 1088 lines of 2 bytes, 3496 in all.
std::vector<uint8_t> DrawRuler(const Ruler& ruler, const DigitArt& digits) {
  DotImage across(kPageWidthDots, kHorizontalRows);
  DotImage down(kVerticalWidthDots, kPageHeightLines);
  // An unbroken line along the right edge, which the ticks of the down ruler join.
  for (int y = 0; y < kPageHeightLines; ++y) down.Set(kVerticalWidthDots - 1, y);

  for (const Mark& mark : ruler.marks) {
    ForEachTick(ruler.dotsPerUnit, mark.divisions, kPageWidthDots, [&](int x, int k) {
      // Ticks stand on the bottom row: a mark of 4 rows covers rows 7 to 10.
      across.DrawLine(x, kHorizontalRows - mark.acrossRows, x, kHorizontalRows - 1);
      if (mark.figure) {
        // A figure too close to the right end is cut off by the picture's clipping.
        DrawFigure(across, digits, k, x + kAcrossFigureOffsetDots, kAcrossFigureTopRow);
      }
    });
    ForEachTick(ruler.linesPerUnit, mark.divisions, kPageHeightLines, [&](int y, int k) {
      // Ticks grow leftward from the edge line, so downDots of 5 covers columns 10 to 15, the edge
      // dot included.
      down.DrawLine(kVerticalWidthDots - 1 - mark.downDots, y, kVerticalWidthDots - 1, y);
      if (mark.figure) {
        DrawFigure(down, digits, k, kDownFigureLeftDot, y + kDownFigureOffsetLines);
      }
    });
  }

  std::vector<uint8_t> bytes;
  for (int row = 0; row < kHorizontalRows; ++row) {
    const std::vector<uint8_t> packed = across.PackedRow(row);
    bytes.insert(bytes.end(), packed.begin(), packed.end());
  }
  for (int line = 0; line < kPageHeightLines; ++line) {
    const std::vector<uint8_t> packed = down.PackedRow(line);
    bytes.insert(bytes.end(), packed.begin(), packed.end());
  }
  return bytes;
}

}  // namespace

std::optional<std::vector<RulerFile>> BuildRulers(const SourceText& source) {
  std::vector<Ruler> rulers;
  DigitArt digits;
  const std::vector<SourceLine>& lines = source.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    const auto words = DirectiveWords(source, line);
    if (!words) return std::nullopt;
    const std::string& keyword = words->front();
    if (keyword == "ruler" && words->size() == 5) {
      const auto across = ParseRatio((*words)[3]);
      const auto down = ParseRatio((*words)[4]);
      if (!across || !down) {
        source.Fail(line.number, "dots and lines per unit must be positive numbers");
        return std::nullopt;
      }
      rulers.push_back({(*words)[1], *across, *down, {}});
    } else if (keyword == "mark" && (words->size() == 4 || words->size() == 5) && !rulers.empty()) {
      const auto divisions = ParseDivisions((*words)[1]);
      const auto rows = ParseNumber((*words)[2]);
      const auto dots = ParseNumber((*words)[3]);
      const bool figure = words->size() == 5 && (*words)[4] == "figure";
      // The limits keep a tick's far end inside its picture: 11 rows reach row 0 and 15 dots reach
      // column 0. A fifth word other than `figure` is an error, not ignored.
      if (!divisions || !rows || !dots || *rows < 1 || *rows > kHorizontalRows || *dots < 1 ||
          *dots >= kVerticalWidthDots || (words->size() == 5 && !figure)) {
        source.Fail(line.number, "mark FRACTION ROWS(1..11) DOTS(1..15) [figure]");
        return std::nullopt;
      }
      rulers.back().marks.push_back({*divisions, *rows, *dots, figure});
    } else if (keyword == "digit" && words->size() == 2) {
      const auto digit = ParseNumber((*words)[1]);
      if (!digit || *digit < 0 || *digit >= kDigitCount) {
        source.Fail(line.number, "digit 0..9 expected");
        return std::nullopt;
      }
      digits[*digit] = TakeArt(source, i);
      // Empty art ends the build before front() is called on it.
      if (digits[*digit].empty()) return std::nullopt;
      // DrawFigure advances by this fixed width, so wider art would run into the next digit.
      if (digits[*digit].front().size() != kDigitWidthDots) {
        source.Fail(line.number, "figures are 3 dots wide");
        return std::nullopt;
      }
    } else {
      source.Fail(line.number, "expected ruler, mark or digit");
      return std::nullopt;
    }
  }
  // Tested after the loop because digits may come in any order, and for all ten because figures
  // are made from tick counts, not from a list in the source.
  for (const auto& art : digits) {
    if (art.empty()) {
      source.Fail(0, "every digit 0..9 needs its art");
      return std::nullopt;
    }
  }

  std::vector<RulerFile> files;
  for (const Ruler& ruler : rulers) files.push_back({ruler.fileName, DrawRuler(ruler, digits)});
  return files;
}

}  // namespace vellomir::resources
