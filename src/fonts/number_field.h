// The font editor's numbers: shown as two digits (6 as "06"), typed as one or two digits.
#pragma once

#include <array>

namespace vellomir {

struct App;

// "06" for 6; values are 0..99.
std::array<char, 3> TwoDigits(int value);
// An advance in three cells: "05 " for 5, and "99+" for 100 and more, which two digits
// cannot show.
std::array<char, 4> AdvanceText(int value);

struct NumberEntry {
  enum class Kind { Nothing, Number, NotANumber };
  Kind kind = Kind::Nothing;
  int value = 0;
};

// Line input of at most two characters at (row, column), over `shown`: nothing typed (RETURN
// at once, or ESC) gives Nothing, one or two decimal digits a Number, anything else
// NotANumber.
NumberEntry EnterNumber(App& app, int row, int column, const std::array<char, 3>& shown);

// The same over an advance shown with AdvanceText. While it shows "99+" the digits kept with
// Right are not the value: an entry without a typed digit gives Nothing, so Right, RETURN
// keeps 123; a typed digit counts the kept ones as the 9s shown (Right, "5", RETURN is 95).
NumberEntry EnterAdvance(App& app, int row, int column, int advance);

}  // namespace vellomir
