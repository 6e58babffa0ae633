#include "shell/program.h"

#include <memory>

#include "shell/app.h"
#include "shell/main_menu.h"
#include "shell/program_exit.h"
#include "shell/startup.h"

namespace vellomir {

void RunProgram(Platform& platform) {
  // Every record of the run lives in the App, made once here; it is too large for the stack.
  const auto app = std::make_unique<App>(platform);
  if (StartUp(*app) == Start::Ready) RunMainMenu(*app, kMenuCommands);
  EndProgram(*app);
}

}  // namespace vellomir
