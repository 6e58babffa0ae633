#include "design/status_rows.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/app.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

// The character output moves the cursor for these instead of drawing them. A page file's
// header may hold any bytes, and they must not scatter the status rows or scroll the screen.
char Shown(char c) {
  const auto character = static_cast<uint8_t>(c);
  const bool movesCursor = character == kCharBell || character == kCharBackspace ||
                           character == '\n' || character == '\r';
  return movesCursor ? ' ' : c;
}

template <size_t N>
void ShowField(App& app, int row, int column, const std::array<char, N>& field) {
  std::array<char, N> shown;
  std::transform(field.begin(), field.end(), shown.begin(), Shown);
  WriteTextAt(app.platform, row, column, {shown.data(), N});
}

void ShowDigit(App& app, int column, uint8_t pageIndex) {
  const char digit = char('1' + pageIndex);
  WriteTextAt(app.platform, kStatusRow1, column, {&digit, 1});
}

}  // namespace

void ShowDesignName(App& app) {
  ShowField(app, kStatusRow1, kDesignNameColumn, app.design.designName);
}

void ShowAuthor(App& app) {
  ShowField(app, kStatusRow1, kAuthorColumn, app.design.author);
}

void ShowTitle(App& app) {
  ShowField(app, kStatusRow2, kTitleColumn, app.design.title);
}

void ShowPageDigits(App& app) {
  ShowDigit(app, kCurrentPageColumn, app.design.currentPage);
  ShowDigit(app, kLastPageColumn, app.design.lastPage);
}

}  // namespace vellomir
