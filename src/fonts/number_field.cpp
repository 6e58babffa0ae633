/*
 * Reads and formats the editor's small numbers. The line input works over digits already on
 * screen, so its buffer is first filled with a mark; places still marked afterwards take the digit
 * shown there, and the rest are what was typed. An advance goes through the same reading, with one
 * more check for values too wide for two digits.
 */
#include "fonts/number_field.h"

#include <algorithm>

#include "app/app.h"
#include "shell/line_input.h"

namespace vellomir {
namespace {

constexpr int kDigitsMax = 2;
constexpr int kShownMax = 99;
// The line input refuses control characters, so a place still holding this was kept with
// Right, not typed.
constexpr char kKeptMark = '\x01';

struct ReadNumber {
  NumberEntry entry;
  bool digitTyped = false;
};

ReadNumber ReadOverShown(App& app, int row, int column, const std::array<char, 3>& shown) {
  EntryBuffer& entry = app.shell.entry;
  entry.maximum = kDigitsMax;
  std::fill_n(entry.text.begin(), kDigitsMax, kKeptMark);
  app.platform.SetCursor(static_cast<uint8_t>(row), static_cast<uint8_t>(column));
  LineInput(app.platform, entry);
  ReadNumber read;
  if (entry.count == 0) return read;
  int value = 0;
  for (int i = 0; i < entry.count; ++i) {
    const char typed = entry.text[static_cast<size_t>(i)];
    // Over "12", Right then "5" leaves the mark and a 5: the mark becomes the 1 shown, and the
    // value is 15.
    const char c = typed == kKeptMark ? shown[static_cast<size_t>(i)] : typed;
    if (c < '0' || c > '9') {
      read.entry = {NumberEntry::Kind::NotANumber, 0};
      return read;
    }
    read.digitTyped = read.digitTyped || typed != kKeptMark;
    value = 10 * value + (c - '0');
  }
  read.entry = {NumberEntry::Kind::Number, value};
  return read;
}

}  // namespace

std::array<char, 3> TwoDigits(int value) {
  value = std::clamp(value, 0, kShownMax);
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10), 0};
}

std::array<char, 4> AdvanceText(int value) {
  const std::array<char, 3> digits = TwoDigits(value);
  return {digits[0], digits[1], value > kShownMax ? '+' : ' ', 0};
}

NumberEntry EnterNumber(App& app, int row, int column, const std::array<char, 3>& shown) {
  return ReadOverShown(app, row, column, shown).entry;
}

NumberEntry EnterAdvance(App& app, int row, int column, int advance) {
  const ReadNumber read = ReadOverShown(app, row, column, TwoDigits(advance));
  // An advance of 123 is shown as 99, so Right, RETURN would read as 9 and replace it; with no
  // digit typed the answer is Nothing.
  if (advance > kShownMax && read.entry.kind == NumberEntry::Kind::Number && !read.digitTyped) {
    return {};
  }
  return read.entry;
}

}  // namespace vellomir
