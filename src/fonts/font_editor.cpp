/*
 * Runs the font editor's first menu and hands the chosen work on. A key action only records the
 * choice in a FirstMenu; FontEditorCommand then either has a font chosen and opens the edit
 * screen, or lets CreateFont ask for a name and two sizes. Both paths work on the one active font
 * in App. Typed answers pass through the shared buffer app.shell.entry, so each is copied out
 * before the next question. The view is refreshed at the end, whichever way the loop was left.
 */
#include "fonts/font_editor.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/app.h"
#include "design/design_name.h"
#include "fonts/choose_font.h"
#include "fonts/font_edit_screen.h"
#include "fonts/font_layout.h"
#include "fonts/number_field.h"
#include "shell/file_picker.h"
#include "shell/file_search.h"
#include "shell/key_actions.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

constexpr std::string_view kMenuPrompt1 = "Press [F1] to edit an existing Font file.";
constexpr std::string_view kMenuPrompt2 = "Press [F2] to create a new Font file.";
constexpr std::string_view kMenuPrompt3 = "Press [ESC] to exit.";
constexpr std::string_view kNamePrompt = "Enter the name of the font file you wish to create >";
constexpr std::string_view kExistsMessage =
    "\aA font file by that name already exists, please reenter.";
constexpr std::string_view kBadNameMessage = "\aThat name cannot be a file name, please reenter.";
constexpr std::string_view kHSizePrompt = "Please enter the horizontal size of the new font file >";
constexpr std::string_view kVSizePrompt = "Please enter the vertical size of the new font file   >";
constexpr std::string_view kFontExtension = ".chr";
constexpr std::string_view kSearchExtension = ".CHR";
constexpr int kFontBaseChars = 8;

enum class MenuChoice { None, Edit, Create };

struct FirstMenu {
  MenuChoice choice = MenuChoice::None;
};

void ChooseEdit(FirstMenu& menu) {
  menu.choice = MenuChoice::Edit;
}
void ChooseCreate(FirstMenu& menu) {
  menu.choice = MenuChoice::Create;
}

constexpr auto kMenuKeys = KeyActionsOf<FirstMenu>({
    {KeyCommand::F1, ChooseEdit},
    {KeyCommand::F2, ChooseCreate},
});

// The prompt on row 19, the cursor just after it for the entry.
void AskOnRow19(Platform& platform, std::string_view prompt) {
  BlankPrompt(platform, kPromptRow1);
  WritePrompt(platform, kPromptRow1, prompt);
  platform.SetCursor(kPromptRow1, static_cast<uint8_t>(kPromptColumn + prompt.size()));
}

using FontBaseName = std::array<char, kFontBaseChars>;

// A name that names no file yet; nothing typed gives false.
bool EnterNewName(App& app, FontBaseName& name) {
  Platform& platform = app.platform;
  for (;;) {
    AskOnRow19(platform, kNamePrompt);
    EntryBuffer& entry = app.shell.entry;
    entry.maximum = kFontBaseChars;
    // The field is filled with spaces so that text left by an earlier entry does not show in it.
    std::fill_n(entry.text.begin(), kFontBaseChars, ' ');
    LineInput(platform, entry);
    if (entry.count == 0) return false;
    // Padding comes before the copy, so a shorter second try keeps no letters of the first: AB
    // becomes AB and six spaces.
    name.fill(' ');
    std::copy_n(entry.text.begin(), entry.count, name.begin());
    if (!IsDosBaseName({name.data(), name.size()})) {
      // The reason goes on the second row while the question is asked again on the first, so it
      // stays in view during retyping. It is blanked once a name is accepted.
      WritePrompt(platform, kPromptRow2, kBadNameMessage);
      continue;
    }
    // The name and ".CHR", zero-ended, in a fixed buffer: nothing is allocated here.
    std::array<char, kFontBaseChars + kSearchExtension.size() + 1> search{};
    std::copy(name.begin(), name.end(), search.begin());
    std::copy(kSearchExtension.begin(), kSearchExtension.end(), search.begin() + kFontBaseChars);
    if (FindFirstFile(platform, app.shell, search.data())) {
      WritePrompt(platform, kPromptRow2, kExistsMessage);
      continue;
    }
    BlankPrompt(platform, kPromptRow2);
    return true;
  }
}

// Asked again until one or two digits give a size within 1..40.
int EnterSize(App& app, std::string_view prompt) {
  for (;;) {
    AskOnRow19(app.platform, prompt);
    const CursorPosition at = app.platform.ReadCursor();
    // The blank field starts where AskOnRow19 left the cursor. 0 and 41..99 are numbers but no
    // cell sizes, so they are asked again just like an empty entry; ESC does not leave this loop.
    const NumberEntry entry = EnterNumber(app, at.row, at.column, {' ', ' ', 0});
    if (entry.kind == NumberEntry::Kind::Number && IsCellSize(entry.value)) return entry.value;
  }
}

void CreateFont(App& app) {
  Platform& platform = app.platform;
  ListFiles(platform, app.shell, FileListKind::Fonts);
  BlankPrompt(platform, kPromptRow2);
  BlankPrompt(platform, kPromptRow3);
  FontBaseName name{};
  // The name and both sizes are settled before the active font is touched, so giving up at the
  // name leaves that font as it was.
  if (!EnterNewName(app, name)) return;
  const int hSize = EnterSize(app, kHSizePrompt);
  const int vSize = EnterSize(app, kVSizePrompt);

  ActiveFont& font = app.font;
  MakeNewFont(font.buffer.data(), hSize, vSize);
  std::copy(name.begin(), name.end(), font.name.begin());
  std::copy(kFontExtension.begin(), kFontExtension.end(), font.name.begin() + kFontBaseChars);
  font.name.back() = 0;
  // Set by hand, because SaveIfModified saves only a modified font and the new one exists only in
  // memory so far.
  bool modified = true;
  SaveIfModified(app, modified);
  BlankPrompt(platform, kPromptRow3);
}

}  // namespace

void FontEditorCommand(App& app) {
  Platform& platform = app.platform;
  for (;;) {
    WritePrompt(platform, kPromptRow1, kMenuPrompt1);
    WritePrompt(platform, kPromptRow2, kMenuPrompt2);
    WritePrompt(platform, kPromptRow3, kMenuPrompt3);
    FirstMenu menu;
    platform.FlushKeys();
    const Key key = platform.ReadKey();
    if (DispatchKey(kMenuKeys, key, menu)) {
      if (menu.choice == MenuChoice::Create) {
        CreateFont(app);
        break;
      }
      if (menu.choice == MenuChoice::Edit) {
        BlankPrompt(platform, kPromptRow3);
        // Any result but Loaded goes on to the refresh below and the menu is offered again,
        // whereas a create ends the command even when no name was given.
        if (ChooseFont(app) == FontChoice::Loaded) {
          EditActiveFont(app);
          break;
        }
        // The picker's box goes: the first menu comes back over the page.
        RefreshView(app, Refresh::Plain);
      }
    } else if (key.character == kCharEscape) {
      BlankPrompt(platform, kPromptRow3);
      break;
    }
  }
  RefreshView(app, Refresh::Plain);
}

}  // namespace vellomir
