#include "design/status_rows.h"

#include <string_view>

#include "shell/app.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

template <size_t N>
std::string_view View(const std::array<char, N>& field) {
  return {field.data(), N};
}

void ShowDigit(App& app, int column, uint8_t pageIndex) {
  const char digit = char('1' + pageIndex);
  WriteTextAt(app.platform, kStatusRow1, column, {&digit, 1});
}

}  // namespace

void ShowDesignName(App& app) {
  WriteTextAt(app.platform, kStatusRow1, kDesignNameColumn, View(app.design.designName));
}

void ShowAuthor(App& app) {
  WriteTextAt(app.platform, kStatusRow1, kAuthorColumn, View(app.design.author));
}

void ShowTitle(App& app) {
  WriteTextAt(app.platform, kStatusRow2, kTitleColumn, View(app.design.title));
}

void ShowPageDigits(App& app) {
  ShowDigit(app, kCurrentPageColumn, app.design.currentPage);
  ShowDigit(app, kLastPageColumn, app.design.lastPage);
}

}  // namespace vellomir
