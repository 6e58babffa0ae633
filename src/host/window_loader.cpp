#include "host/window_loader.h"

#include "files/program_module.h"
#include "host/window_module.h"

namespace vellomir {

namespace {

constexpr char kWorkWithoutWindow[] = "; run vellomir --headless --keys FILE to work without one";

// The opener of the module, loaded once: the window's code and SDL's stay mapped to the end.
WindowOpener LoadOpener(std::string& error) {
  std::string why;
  const auto opener = reinterpret_cast<VellomirWindowOpenerFunction>(
      LoadModuleFunction(kWindowModuleName, kWindowOpenerSymbol, why));
  if (opener) return opener();
  error = "cannot load the window: " + why;
  error += kWorkWithoutWindow;
  return nullptr;
}

}  // namespace

std::unique_ptr<WindowHost> OpenLoadedWindow(WindowOptions options, std::string& error) {
  static std::string loadError;
  static const WindowOpener opener = LoadOpener(loadError);
  if (!opener) {
    error = loadError;
    return nullptr;
  }
  return opener(std::move(options), error);
}

}  // namespace vellomir
