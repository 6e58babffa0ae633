/*
 * Asks whether to leave and, separately, restores the text screen and the starting place.
 * ConfirmExit only returns the answer; EndProgram relies on the drive and directory that start-up
 * recorded in app.shell.
 */
#include "app/program_exit.h"

#include "app/app.h"
#include "shell/screen.h"
#include "app/startup.h"

namespace vellomir {
namespace {

constexpr std::string_view kExitQuestion = "Press [ESC] to abort, any other key to exit";
constexpr int kExitQuestionWidth = 60;
constexpr char kRootDirectory[] = "\\";

}  // namespace

ExitChoice ConfirmExit(Platform& platform) {
  for (int row : {kPromptRow1, kPromptRow2, kPromptRow3}) BlankPrompt(platform, row);
  WritePrompt(platform, kPromptRow2, kExitQuestion, Bell::After, kExitQuestionWidth);
  platform.FlushKeys();
  return platform.ReadKey().character == kCharEscape ? ExitChoice::Abort : ExitChoice::Exit;
}

void EndProgram(App& app) {
  Platform& platform = app.platform;
  platform.SetVideoMode(kTextMode);
  platform.SelectDrive(app.shell.startDrive);
  platform.ChangeDirectory(kRootDirectory);
  // Empty if the directory could not be read at start-up; no further change is then tried.
  if (app.shell.startDirectory[0] != 0) platform.ChangeDirectory(app.shell.startDirectory.data());
}

}  // namespace vellomir
