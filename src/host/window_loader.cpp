#include "host/window_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "host/window_module.h"

namespace vellomir {

namespace {

namespace fs = std::filesystem;

constexpr char kWorkWithoutWindow[] = "; run vellomir --headless --keys FILE to work without one";

// Where the module may be: beside the binary (the build tree), then the install's folder.
std::vector<fs::path> ModuleCandidates() {
  std::error_code failed;
  const fs::path program = fs::read_symlink("/proc/self/exe", failed);
  if (failed) return {};
  const fs::path folder = program.parent_path();
  return {folder / kWindowModuleName,
          folder.parent_path() / kWindowModuleInstallFolder / kWindowModuleName};
}

// The opener of the module, loaded once and kept to the end of the process: the window's code
// and SDL's stay mapped while anything of theirs may still run.
WindowOpener LoadOpener(std::string& error) {
  std::vector<fs::path> candidates = ModuleCandidates();
  std::error_code failed;
  for (const fs::path& candidate : candidates) {
    if (!fs::exists(candidate, failed)) continue;
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      error = "cannot load the window: ";
      error += dlerror();
      error += kWorkWithoutWindow;
      return nullptr;
    }
    auto opener =
        reinterpret_cast<VellomirWindowOpenerFunction>(dlsym(module, kWindowOpenerSymbol));
    if (!opener) {
      error = "cannot load the window: " + candidate.string() + " is not vellomir's window";
      return nullptr;
    }
    return opener();
  }
  error = "cannot load the window: ";
  error += kWindowModuleName;
  error += " is neither beside the program nor in its ";
  error += kWindowModuleInstallFolder;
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
