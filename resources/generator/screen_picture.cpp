/*
 * Turns the lines of a screen source into a dot image and then into bytes laid out as the video
 * memory. Lines are checked and drawn one by one in source order, while kept areas and used menu
 * rows are only noted. Those notes are checked after the last line, because only the finished
 * picture can show a clash or a gap. The first failure is reported with source.Fail and ends the
 * build without a picture.
 */
#include "screen_picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "dot_image.h"
#include "platform/charset.h"
#include "platform/video.h"

namespace vellomir::resources {

namespace {

constexpr int kMenuFirstRow = 2;
constexpr int kMenuLastRow = 17;
constexpr int kMenuColumn = 1;
constexpr int kMenuLabelMax = 12;

// Both corners belong to the area; the name serves the error message only.
struct KeptArea {
  std::string name;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Sets the lit dots of each glyph and clears none, so text adds to what is already drawn. It
// checks no limits itself: the caller must have made sure that the whole text lies on the grid.
void DrawText(DotImage& screen, int row, int column, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = CharacterGlyph(static_cast<uint8_t>(text[i]));
    const int left = (column + static_cast<int>(i)) * kCellLines;
    for (int y = 0; y < kCellLines; ++y) {
      for (int x = 0; x < kCellLines; ++x) {
        if (glyph[y] & (0x80 >> x)) screen.Set(left + x, row * kCellLines + y);
      }
    }
  }
}

// The end may touch the right edge: 80 characters fit from column 0 but not from column 1.
bool FitsText(int row, int column, const std::string& text) {
  return row >= 0 && row < kTextRows && column >= 0 &&
         column + static_cast<int>(text.size()) <= kTextColumns;
}

// Reads four words from `first` on without a size check, so the caller must have tested the word
// count. Equal corners pass and describe a single dot or a straight edge.
std::optional<std::array<int, 4>> ParseCorners(const std::vector<std::string>& words,
                                               size_t first) {
  std::array<int, 4> corners{};
  for (int i = 0; i < 4; ++i) {
    const auto value = ParseNumber(words[first + i]);
    if (!value) return std::nullopt;
    corners[i] = *value;
  }
  // Testing the low corner against 0 and the high one against the size is enough, since the order
  // tests bound the other two.
  const bool inside = corners[0] >= 0 && corners[2] < kScreenWidthDots && corners[1] >= 0 &&
                      corners[3] < kScreenHeightLines && corners[0] <= corners[2] &&
                      corners[1] <= corners[3];
  if (!inside) return std::nullopt;
  return corners;
}

std::vector<uint8_t> VideoMemory(const DotImage& screen) {
  // The 200 lines fill 16,000 of the 16,384 bytes; the zero fill gives the rest a fixed value.
  std::vector<uint8_t> memory(kScreenFileBytes, 0);
  for (int y = 0; y < kScreenHeightLines; ++y) {
    const std::vector<uint8_t> row = screen.PackedRow(y);
    const auto start = static_cast<size_t>(ScreenLineOffset(y));
    std::copy(row.begin(), row.end(), memory.begin() + static_cast<std::ptrdiff_t>(start));
  }
  return memory;
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildScreen(const SourceText& source) {
  DotImage screen(kScreenWidthDots, kScreenHeightLines);
  std::vector<KeptArea> kept;
  // Indexed by the text row itself, so the entries below kMenuFirstRow stay unused.
  std::array<bool, kMenuLastRow + 1> menuRows{};
  for (const SourceLine& line : source.Lines()) {
    const auto words = DirectiveWords(source, line);
    if (!words) return std::nullopt;
    const std::string& keyword = words->front();
    // Keyword, name and four corners make six words. A known keyword with a wrong word count falls
    // through to the last branch.
    if (keyword == "keep" && words->size() == 6) {
      const auto corners = ParseCorners(*words, 2);
      if (!corners) {
        source.Fail(line.number, "corners must be on the screen, top-left first");
        return std::nullopt;
      }
      kept.push_back({(*words)[1], (*corners)[0], (*corners)[1], (*corners)[2], (*corners)[3]});
    } else if ((keyword == "box" || keyword == "line") && words->size() == 5) {
      const auto corners = ParseCorners(*words, 1);
      if (!corners) {
        source.Fail(line.number, "corners must be on the screen, top-left first");
        return std::nullopt;
      }
      const auto [x1, y1, x2, y2] = *corners;
      if (keyword == "box") {
        screen.DrawBox(x1, y1, x2, y2);
      } else {
        screen.DrawLine(x1, y1, x2, y2);
      }
    } else if (keyword == "text" && words->size() == 4) {
      const auto row = ParseNumber((*words)[1]);
      const auto column = ParseNumber((*words)[2]);
      if (!row || !column || !FitsText(*row, *column, (*words)[3])) {
        source.Fail(line.number, "text must lie on the 80 x 25 grid");
        return std::nullopt;
      }
      DrawText(screen, *row, *column, (*words)[3]);
    } else if (keyword == "menu" && words->size() == 3) {
      const auto row = ParseNumber((*words)[1]);
      const std::string& label = (*words)[2];
      // The range tests must stand before menuRows[*row], which would otherwise be read out of
      // bounds. A second label for the same row is refused.
      if (!row || *row < kMenuFirstRow || *row > kMenuLastRow || label.size() > kMenuLabelMax ||
          label.empty() || menuRows[*row]) {
        source.Fail(line.number, "one label of 1..12 characters for each row 2..17");
        return std::nullopt;
      }
      menuRows[*row] = true;
      DrawText(screen, *row, kMenuColumn, label);
    } else {
      source.Fail(line.number, "expected keep, box, line, text or menu");
      return std::nullopt;
    }
  }
  for (int row = kMenuFirstRow; row <= kMenuLastRow; ++row) {
    if (!menuRows[row]) {
      source.Fail(0, "no menu label for row " + std::to_string(row));
      return std::nullopt;
    }
  }
  // Checking after all drawing lets a `keep` line stand anywhere in the source, even below the
  // strokes it guards against.
  for (const KeptArea& area : kept) {
    for (int y = area.y1; y <= area.y2; ++y) {
      for (int x = area.x1; x <= area.x2; ++x) {
        if (screen.IsSet(x, y)) {
          source.Fail(0, "the picture draws over the " + area.name + " at (" + std::to_string(x) +
                             ", " + std::to_string(y) + ")");
          return std::nullopt;
        }
      }
    }
  }
  return VideoMemory(screen);
}

}  // namespace vellomir::resources
