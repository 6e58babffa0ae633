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

// Tells the host what the status rows now say of the work: "DOG page 1 of 2", or "page 1 of 1"
// for a design without a name (a window shows it in its title).
void NameWorkForHost(App& app) {
  const DesignState& design = app.design;
  constexpr std::string_view kPage = "page ";
  constexpr std::string_view kOf = " of ";
  std::array<char, kDesignNameChars + 1 + kPage.size() + 1 + kOf.size() + 1> name{};
  size_t length = 0;
  const auto append = [&](std::string_view text) {
    for (char c : text) name[length++] = c;
  };
  if (design.designName[0] != ' ') {
    size_t used = kDesignNameChars;
    while (used > 0 && design.designName[used - 1] == ' ') --used;
    for (size_t i = 0; i < used; ++i) name[length++] = Shown(design.designName[i]);
    append(" ");
  }
  const char page = char('1' + design.currentPage);
  const char pages = char('1' + design.lastPage);
  append(kPage);
  append({&page, 1});
  append(kOf);
  append({&pages, 1});
  app.platform.NameWork({name.data(), length});
}

}  // namespace

void ShowDesignName(App& app) {
  ShowField(app, kStatusRow1, kDesignNameColumn, app.design.designName);
  NameWorkForHost(app);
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
  NameWorkForHost(app);
}

}  // namespace vellomir
