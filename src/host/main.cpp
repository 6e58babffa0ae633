// vellomir: the page-design program in a window, or headless driven by a key script; or one
// of the subcommands that run the program's code without the window.
#include "cli/command_line.h"
#include "host/sdl_window.h"

int main(int argc, char** argv) {
  return vellomir::RunCommandLine(argc, argv, vellomir::OpenSdlWindow);
}
