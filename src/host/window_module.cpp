// The window as a loadable module (vellomir-window.so): the only code of the program that links
// SDL, loaded by window_loader.cpp when a run asks for a window.
#include "host/sdl_window.h"
#include "host/window_module.h"

extern "C" __attribute__((visibility("default"))) vellomir::WindowOpener VellomirWindowOpener() {
  return vellomir::OpenSdlWindow;
}
