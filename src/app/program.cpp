#include "app/program.h"

#include <memory>

#include "app/app.h"
#include "app/main_menu.h"
#include "app/program_exit.h"
#include "app/start_file.h"
#include "app/startup.h"

namespace vellomir {

void RunProgram(Platform& platform) {
  // Every record of the run lives in the App, made once here; it is too large for the stack.
  const auto app = std::make_unique<App>(platform);
  if (StartUp(*app) == Start::Ready) {
    OpenStartFile(*app);
    RunMainMenu(*app, kMenuCommands);
  }
  EndProgram(*app);
}

}  // namespace vellomir
