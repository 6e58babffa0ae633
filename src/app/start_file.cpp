/*
 * Opens the file named at start-up by passing it to the loader for its kind. The extension alone
 * picks the kind; the contents are not looked at here. The name is first brought into the
 * blank-padded form, from which the design and template paths copy their own shorter arrays, while
 * the font and picture loaders get a pointer to it.
 */
#include "app/start_file.h"

#include <algorithm>
#include <array>

#include "app/app.h"
#include "design/design_commands.h"
#include "design/status_rows.h"
#include "fonts/choose_font.h"
#include "page/view.h"
#include "symbols/template_file.h"
#include "tools/picture_import.h"

namespace vellomir {
namespace {

constexpr size_t kBaseChars = 8;
constexpr size_t kExtensionChars = 3;
// "NAME    .EXT" and a zero: the form every loader takes names in.
using PaddedName = std::array<char, kBaseChars + 1 + kExtensionChars + 1>;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// The last dot counts, so "a.b.sym" gives "sym"; a name without a dot gives an empty extension and
// so ends up as a picture.
std::string_view ExtensionOf(std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot + 1);
}

// "party.PG1" as "PARTY   .pg1", as the file picker gives a name; the host checked that the
// name is an 8.3 one.
PaddedName PadName(std::string_view fileName) {
  // Starting from zeros supplies the terminator that name.data() relies on, and ends the text
  // early when the extension is shorter than three characters.
  PaddedName padded{};
  std::fill_n(padded.begin(), kBaseChars, ' ');
  // Without a dot, rfind gives npos and substr then takes the whole name as the base.
  const std::string_view base = fileName.substr(0, fileName.rfind('.'));
  for (size_t i = 0; i < kBaseChars && i < base.size(); ++i) padded[i] = Upper(base[i]);
  padded[kBaseChars] = '.';
  const std::string_view extension = ExtensionOf(fileName);
  for (size_t i = 0; i < kExtensionChars && i < extension.size(); ++i) {
    padded[kBaseChars + 1 + i] = Lower(extension[i]);
  }
  return padded;
}

// The page number of a page file's extension ("pg3" is 3), 0 for any other.
int PageOf(std::string_view extension) {
  // The length is tested first, which makes the three index accesses valid.
  if (extension.size() != 3 || Lower(extension[0]) != 'p' || Lower(extension[1]) != 'g') return 0;
  // "PG3" gives 3, while "pg0" and "pgx" give 0 and so do not count as designs.
  return extension[2] >= '1' && extension[2] <= '9' ? extension[2] - '0' : 0;
}

bool IsExtension(std::string_view extension, std::string_view lower) {
  // Equal sizes must be established first, since std::equal is given no end for the second range.
  // Only the extension is folded, so the other argument has to be in lower case already.
  return extension.size() == lower.size() &&
         std::equal(extension.begin(), extension.end(), lower.begin(),
                    [](char a, char b) { return Lower(a) == b; });
}

void OpenDesign(App& app, const PaddedName& name, int page) {
  DesignName designName;
  // The destination's size sets the count, so only the leading part of the padded name is taken.
  std::copy_n(name.begin(), designName.size(), designName.begin());
  LoadDesign(app, designName, page);
  RefreshView(app, Refresh::Moved);
  ShowDesignName(app);
}

void OpenTemplate(App& app, const PaddedName& name) {
  std::array<char, kTemplateNameChars> templateName;
  std::copy_n(name.begin(), templateName.size(), templateName.begin());
  LoadTemplate(app, templateName);
}

}  // namespace

StartFileKind StartFileKindOf(std::string_view fileName) {
  const std::string_view extension = ExtensionOf(fileName);
  if (PageOf(extension) != 0) return StartFileKind::Design;
  if (IsExtension(extension, "sym")) return StartFileKind::Template;
  if (IsExtension(extension, "chr")) return StartFileKind::Font;
  return StartFileKind::Picture;
}

void OpenStartFile(App& app) {
  const std::string_view fileName = app.platform.StartFile();
  if (fileName.empty()) return;
  // This local array outlives the switch, so the pointers handed out below stay valid during the
  // calls.
  const PaddedName name = PadName(fileName);
  switch (StartFileKindOf(fileName)) {
    case StartFileKind::Design:
      // The page comes from the original file name and is 1 to 9 here, because a zero would not
      // have been classed as a design.
      OpenDesign(app, name, PageOf(ExtensionOf(fileName)));
      break;
    case StartFileKind::Template:
      OpenTemplate(app, name);
      break;
    case StartFileKind::Font:
      LoadFont(app, name.data());
      break;
    case StartFileKind::Picture:
      ImportPictureShown(app, name.data());
      break;
  }
}

}  // namespace vellomir
