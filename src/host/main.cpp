// vellomir: the page-design program in a window, or headless driven by a key script; or one
// of the subcommands that run the program's code without the window. The window's code and
// SDL are loaded only when a window is asked for (window_loader.h).
#include "cli/command_line.h"
#include "host/window_loader.h"

int main(int argc, char** argv) {
  return vellomir::RunCommandLine(argc, argv, vellomir::OpenLoadedWindow);
}
