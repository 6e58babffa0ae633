#include "design/design_commands.h"

#include <algorithm>

#include "design/design_name.h"
#include "design/load_save.h"
#include "design/status_rows.h"
#include "app/app.h"
#include "shell/file_picker.h"
#include "shell/file_search.h"
#include "shell/screen.h"
#include "shell/screen_layout.h"

namespace vellomir {
namespace {

enum class Entry { Entered, Kept };

// Line input over the field's place on the status rows, prefilled with `field`. When
// something was entered the field takes all its characters: the entry, then blanks.
template <size_t N>
Entry EnterField(App& app, int row, int column, std::array<char, N>& field) {
  static_assert(N <= kEntryMaxChars);
  EntryBuffer& entry = app.shell.entry;
  entry.maximum = uint8_t(N);
  std::copy(field.begin(), field.end(), entry.text.begin());
  app.platform.SetCursor(uint8_t(row), uint8_t(column));
  LineInput(app.platform, entry);
  if (entry.count == 0) return Entry::Kept;
  std::copy_n(entry.text.begin(), N, field.begin());
  return Entry::Entered;
}

// Page 1's file is what makes a design exist on the disk. The name has been checked, so the
// search cannot take it for a pattern or a path.
bool PageOneExists(App& app) {
  return FindFirstFile(app.platform, app.shell, app.design.pageFileNames[0].data());
}

enum class Naming { Named, Abandoned };

Naming EnterDesignName(App& app) {
  DesignState& design = app.design;
  for (;;) {
    WritePrompt(app.platform, kPromptRow1, "Enter the Design name. (8 characters max.)");
    BlankPrompt(app.platform, kPromptRow2);
    DesignName name = design.designName;
    if (EnterField(app, kStatusRow1, kDesignNameColumn, name) == Entry::Kept) {
      ShowDesignName(app);
      return Naming::Named;
    }
    if (!IsValidDesignName(name)) {
      WritePrompt(app.platform, kPromptRow1,
                  "I'm sorry, the design name you have entered is invalid.", Bell::After);
      WritePrompt(app.platform, kPromptRow2, "Press any key to reenter the design name.");
      app.platform.ReadKey();
      // The name kept is shown again, as the next entry starts from it.
      ShowDesignName(app);
      continue;
    }
    GiveDesignName(design, name);
    if (!PageOneExists(app)) {
      design.fromDisk = false;
      return Naming::Named;
    }
    WritePrompt(app.platform, kPromptRow1,
                "A Design by that name already exits on the current disk.", Bell::After);
    WritePrompt(app.platform, kPromptRow2,
                "Press [ESC] to exit, any other key to enter another name.");
    if (app.platform.ReadKey().character == kCharEscape) {
      // The page file names keep the refused name; only the design loses it.
      design.designName = BlankField<kDesignNameChars>();
      ShowDesignName(app);
      return Naming::Abandoned;
    }
  }
}

void WaitForAcknowledgement(App& app, std::string_view warning) {
  WritePrompt(app.platform, kPromptRow1, warning, Bell::After);
  WritePrompt(app.platform, kPromptRow2, "Press any key to continue.");
  app.platform.ReadKey();
}

}  // namespace

void NameDesignCommand(App& app) {
  DesignState& design = app.design;
  ListFiles(app.platform, app.shell, FileListKind::Designs);
  if (EnterDesignName(app) == Naming::Named) {
    WritePrompt(app.platform, kPromptRow1, "Enter Author's name. (25 characters max.)");
    EnterField(app, kStatusRow1, kAuthorColumn, design.author);
    WritePrompt(app.platform, kPromptRow1, "Enter Design title (60 characters max.)");
    EnterField(app, kStatusRow2, kTitleColumn, design.title);
    if (!design.fromDisk) {
      design.currentPage = 0;
      design.lastPage = 0;
      ShowPageDigits(app);
    }
  }
  RefreshView(app, Refresh::Plain);
}

void LoadDesign(App& app, const DesignName& name, int page) {
  DesignState& design = app.design;
  GiveDesignName(design, name);
  app.undo.designSwitched = true;
  int pages = 1;
  while (pages < kMaxPages &&
         FindFirstFile(app.platform, app.shell, design.pageFileNames[pages].data())) {
    ++pages;
  }
  design.lastPage = uint8_t(pages - 1);
  design.currentPage = uint8_t(page >= 1 && page <= pages ? page - 1 : 0);
  LoadPage(app);
}

void LoadDesignCommand(App& app) {
  char pattern[kPatternBytes] = "????????.PG1";
  if (PickFile(app.platform, app.shell, pattern) == Pick::Chosen) {
    DesignName name;
    std::copy_n(pattern, name.size(), name.begin());
    LoadDesign(app, name, 1);
  }
  RefreshView(app, Refresh::Moved);
  ShowDesignName(app);
}

void SaveCommand(App& app) {
  if (app.design.designName[0] == ' ') {
    WaitForAcknowledgement(app, "Please name the design before attempting to save it.");
  } else if (SavePage(app) == PageSave::DiskRefused) {
    WaitForAcknowledgement(app, "The disk is unable to accommodate the design.");
  }
}

}  // namespace vellomir
