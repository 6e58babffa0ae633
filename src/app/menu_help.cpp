/*
 * Shows help pages on the prompt rows and hands the key that ends the help back to the caller.
 * Each display opens the file, seeks to one page, cleans its bytes and closes the file again, so
 * no handle or text is kept between keys. Without the file a message takes the page's place and
 * the key loop runs on unchanged.
 */
#include "app/menu_help.h"

#include <array>
#include <string_view>

#include "app/app.h"
#include "platform/scan_codes.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

constexpr std::string_view kNoHelpMessage = "There is no help without HELP.DAT file.";
constexpr char kFirstShownCharacter = ' ';
constexpr char kLastShownCharacter = '~';

using HelpPage = std::array<char, kHelpPageBytes>;

enum class HelpRead { Read, NotOpened };

// Page `index` of the help file. A short file leaves blanks; any byte that would move the
// cursor, ring, or end the text early is shown as a blank.
HelpRead ReadHelpPage(Platform& platform, int index, HelpPage& page) {
  // Blanks go in first, so a failed seek or a short read leaves them standing.
  page.fill(' ');
  const FileHandle handle = platform.OpenFile(kHelpFileName);
  if (handle == kNoHandle) return HelpRead::NotOpened;
  // Pages lie end to end: page 16 starts at 16 x 183 = 2,928.
  if (platform.SeekFile(handle, uint32_t(index) * kHelpPageBytes)) {
    platform.ReadFile(handle, page.data(), page.size());
  }
  platform.CloseFile(handle);
  for (char& c : page) {
    // Bytes above 127 are caught whether char is signed or not: they compare either below the
    // blank or above '~'.
    if (c < kFirstShownCharacter || c > kLastShownCharacter || c == '$') c = ' ';
  }
  return HelpRead::Read;
}

void ShowHelpPage(App& app, int index) {
  HelpPage page;
  if (ReadHelpPage(app.platform, index, page) == HelpRead::NotOpened) {
    WritePrompt(app.platform, kPromptRow3, kNoHelpMessage, Bell::After);
    return;
  }
  for (int row = 0; row < kHelpRows; ++row) {
    WritePrompt(app.platform, kPromptRow1 + row,
                std::string_view(page.data() + row * kPromptWidth, kPromptWidth));
  }
}

bool IsF1(Key key) {
  return key.character == 0 && key.scanCode == kScanF1;
}

}  // namespace

Key ShowHelpUntilOtherKey(App& app) {
  // Menu rows count from 2, so row 5 has page 3.
  const int rowPage = app.shell.menuRow - kMenuFirstRow;
  int shown = rowPage;
  ShowHelpPage(app, shown);
  Key key = app.platform.ReadKey();
  while (IsF1(key)) {
    // Flips between two pages only: from row 5, repeated F1 gives 3, 16, 3, 16.
    shown = shown == rowPage ? kKeysHelpPage : rowPage;
    ShowHelpPage(app, shown);
    key = app.platform.ReadKey();
  }
  return key;
}

}  // namespace vellomir
