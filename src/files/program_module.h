// The program's loadable modules (the window, the print system): each is found beside the
// binary (the build tree) or in ../libexec/vellomir (an install of PREFIX/bin/vellomir: a
// private folder, not lib/, where packagers would run ldconfig for it), loaded once and kept
// to the end of the process, since its code may run while anything of it is still held.
#pragma once

#include <string>

namespace vellomir {

inline constexpr char kModuleInstallFolder[] = "libexec/vellomir";

// The module `fileName`'s exported function `symbol`; null, with `error` saying why (the file
// is in neither place, the loader's reason, or the file lacks the symbol), when it cannot be
// had.
void* LoadModuleFunction(const char* fileName, const char* symbol, std::string& error);

// For a part a run cannot go on without once it is asked for: the module's function, or
// "vellomir: cannot load `what`: why" on standard error and the end of the run, status 1.
void* RequireModuleFunction(const char* fileName, const char* symbol, const char* what);

}  // namespace vellomir
