/*
 * Turns small numbers into fixed-width digits and typed digits back into a number, taking input
 * through the shared entry buffer.
 */
#include "fonts/number_field.h"

#include <algorithm>

#include "app/app.h"
#include "shell/line_input.h"

namespace vellomir {
namespace {

constexpr int kDigitsMax = 2;
constexpr int kShownMax = 99;

}  // namespace

std::array<char, 3> TwoDigits(int value) {
  value = std::clamp(value, 0, kShownMax);
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10), 0};
}

std::array<char, 4> AdvanceText(int value) {
  const std::array<char, 3> digits = TwoDigits(value);
  // The plus is judged on the unclamped value: 130 has the digits 99 by now.
  return {digits[0], digits[1], value > kShownMax ? '+' : ' ', 0};
}

NumberEntry EnterNumber(App& app, int row, int column, const std::array<char, 3>& shown) {
  EntryBuffer& entry = app.shell.entry;
  entry.maximum = kDigitsMax;
  std::copy_n(shown.begin(), kDigitsMax, entry.text.begin());
  app.platform.SetCursor(static_cast<uint8_t>(row), static_cast<uint8_t>(column));
  LineInput(app.platform, entry);
  if (entry.count == 0) return {};
  int value = 0;
  for (int i = 0; i < entry.count; ++i) {
    const char c = entry.text[static_cast<size_t>(i)];
    // One stray character, a space included, refuses the whole entry. Otherwise 42 builds up as 4,
    // then 10 x 4 + 2.
    if (c < '0' || c > '9') return {NumberEntry::Kind::NotANumber, 0};
    value = 10 * value + (c - '0');
  }
  return {NumberEntry::Kind::Number, value};
}

}  // namespace vellomir
