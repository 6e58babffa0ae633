/*
 * Runs the keyboard commands that scroll the view, change the page held in app.page or clear it.
 * Each command writes its prompts, waits for keys and handles Escape by returning. Page numbers
 * count from 0 in app.design and from 1 on the screen and the keys. The helpers change the view or
 * the page first and call RefreshView afterwards.
 */
#include "design/navigation.h"

#include "design/load_save.h"
#include "design/status_rows.h"
#include "app/app.h"
#include "shell/key_actions.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

constexpr const char* kQuestionChoices =
    "Press [ESC] to abort, any other key to reenter the page no.";

void ScrollLeft(App& app) {
  if (app.view.h == 0) return;
  app.view.h -= 1;
  RefreshView(app, Refresh::Moved);
}

void ScrollRight(App& app) {
  if (app.view.h == kViewMaxH) return;
  app.view.h += 1;
  RefreshView(app, Refresh::Moved);
}

void ScrollUp(App& app) {
  // The test is for exactly 0, so v has to stay a multiple of kViewStepLines; ScrollDown needs the
  // same of kViewMaxV.
  if (app.view.v == 0) return;
  app.view.v -= kViewStepLines;
  RefreshView(app, Refresh::Moved);
}

void ScrollDown(App& app) {
  if (app.view.v == kViewMaxV) return;
  app.view.v += kViewStepLines;
  RefreshView(app, Refresh::Moved);
}

void ScrollHome(App& app) {
  ResetView(app);
  RefreshView(app, Refresh::Moved);
}

constexpr auto kScrollKeys = KeyActionsOf<App>({
    {KeyCommand::Left, ScrollLeft},
    {KeyCommand::Right, ScrollRight},
    {KeyCommand::Up, ScrollUp},
    {KeyCommand::Down, ScrollDown},
    {KeyCommand::Home, ScrollHome},
});

// Appends a page after the last one, in memory only. With lastPage 1 (two pages) it becomes 2, and
// the status rows show page 3 of 3.
void StartNewPage(App& app) {
  app.page.Clear();
  app.platform.MarkPageSaved();  // a new page holds nothing a close could lose
  ResetView(app);
  RefreshView(app, Refresh::Moved);
  app.design.lastPage += 1;
  app.design.currentPage = app.design.lastPage;
  ShowPageDigits(app);
}

void GoToPage(App& app, uint8_t index) {
  // Stored before the load, because LoadPage picks the file name by currentPage.
  app.design.currentPage = index;
  LoadPage(app);
  RefreshView(app, Refresh::Moved);
  // A page never saved has no file and loads nothing; the status still names the page now
  // held, so that what the user sees agrees with what a save would write.
  ShowPageDigits(app);
}

enum class Answer { Abort, Reenter };

Answer AskAgain(App& app, const char* question) {
  WritePrompt(app.platform, kPromptRow1, question, Bell::After);
  WritePrompt(app.platform, kPromptRow2, kQuestionChoices);
  return app.platform.ReadKey().character == kCharEscape ? Answer::Abort : Answer::Reenter;
}

}  // namespace

void ScrollCommand(App& app) {
  WritePrompt(app.platform, kPromptRow1, "Use arrow keys to scroll page. Press [ESC] to continue.");
  BlankPrompt(app.platform, kPromptRow2);
  for (;;) {
    // Flushed before each read, so that keys still waiting from the last refresh do not go on
    // scrolling.
    app.platform.FlushKeys();
    const Key key = app.platform.ReadKey();
    // Escape is tested only for a key that the table did not take; other keys are ignored.
    if (DispatchKey(kScrollKeys, key, app)) continue;
    if (key.character == kCharEscape) return;
  }
}

void PageCommand(App& app) {
  for (;;) {
    WritePrompt(app.platform, kPromptRow1,
                "Press the number that corresponds to the desired page number.");
    WritePrompt(app.platform, kPromptRow2, "Press [RETURN] for next page.");
    Key key = app.platform.ReadKey();
    // Keys that mean nothing here are skipped without writing the prompts again.
    while (key.character != kCharEscape && key.character != kCharReturn &&
           (key.character < '1' || key.character > '9')) {
      key = app.platform.ReadKey();
    }
    DesignState& design = app.design;
    if (key.character == kCharEscape) return;
    if (key.character == kCharReturn) {
      if (design.currentPage == design.lastPage) {
        if (AskAgain(app, "This is the last page of the current design.") == Answer::Abort) {
          return;
        }
        continue;
      }
      GoToPage(app, design.currentPage + 1);
      return;
    }
    const int index = key.character - '1';
    // With lastPage 1, keys 1 and 2 load a page, 3 starts a new one and 4 to 9 ask again. As 9
    // gives index 8, lastPage cannot grow past 8 here.
    if (index > design.lastPage + 1) {
      if (AskAgain(app, "That page number does not exist in the current design.") ==
          Answer::Abort) {
        return;
      }
      continue;
    }
    if (index == design.lastPage + 1) {
      StartNewPage(app);
    } else {
      // The current page's own number also comes here and reads its file again, over unsaved
      // changes.
      GoToPage(app, uint8_t(index));
    }
    return;
  }
}

void ClearCommand(App& app) {
  WritePrompt(app.platform, kPromptRow1,
              "Press [ESC] to abort, any other key to clear entire page.");
  BlankPrompt(app.platform, kPromptRow2);
  if (app.platform.ReadKey().character == kCharEscape) return;
  // Only the dots go: the page numbers, author and title stay, and the page is not marked saved as
  // in StartNewPage.
  app.page.Clear();
  ResetView(app);
  RefreshView(app, Refresh::Moved);
}

}  // namespace vellomir
