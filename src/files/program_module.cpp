/*
 * Finds a shared library by the running program's own location, opens it and looks up one symbol;
 * failure goes back as text, or ends the process when the caller uses the requiring form.
 */
#include "files/program_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace vellomir {
namespace {

namespace fs = std::filesystem;

// The link names the real binary, whatever the working directory: /opt/v/bin/vellomir gives
// /opt/v/bin first, then /opt/v/libexec/vellomir.
std::vector<fs::path> ModuleCandidates(const char* fileName) {
  std::error_code failed;
  const fs::path program = fs::read_symlink("/proc/self/exe", failed);
  if (failed) return {};
  const fs::path folder = program.parent_path();
  return {folder / fileName, folder.parent_path() / kModuleInstallFolder / fileName};
}

}  // namespace

void* LoadModuleFunction(const char* fileName, const char* symbol, std::string& error) {
  std::error_code failed;
  for (const fs::path& candidate : ModuleCandidates(fileName)) {
    if (!fs::exists(candidate, failed)) continue;
    // RTLD_NOW makes an unresolved function fail here, not in mid-run. The first file that exists
    // decides: if it cannot be loaded, the second place is not tried.
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      error = dlerror();
      return nullptr;
    }
    void* function = dlsym(module, symbol);
    if (!function) error = candidate.string() + " is not vellomir's " + fileName;
    return function;
  }
  error = fileName;
  error += " is neither beside the program nor in its ";
  error += kModuleInstallFolder;
  return nullptr;
}

void* RequireModuleFunction(const char* fileName, const char* symbol, const char* what) {
  std::string error;
  void* function = LoadModuleFunction(fileName, symbol, error);
  if (function) return function;
  std::fprintf(stderr, "vellomir: cannot load %s: %s\n", what, error.c_str());
  std::exit(1);
}

}  // namespace vellomir
