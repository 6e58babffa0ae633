/*
 * Finds an existing path whose spelling may differ in case from the one given. FindHostPath walks
 * the path from the left, keeping each component that exists and asking OnlyCaseMatch for the
 * others. One component without a single match returns the whole path as given.
 */
#include "cli/host_path.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace vellomir {
namespace {

namespace fs = std::filesystem;

// Does not follow links, so a dangling symbolic link counts as existing.
bool Exists(const fs::path& path) {
  std::error_code ignored;
  return fs::symlink_status(path, ignored).type() != fs::file_type::not_found;
}

bool SameInAnyCase(const std::string& a, const std::string& b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(x) == lower(y);
         });
}

// The one entry of `folder` named `name` in another case; none when there is none or several.
std::optional<fs::path> OnlyCaseMatch(const fs::path& folder, const std::string& name) {
  std::error_code failed;
  // An empty folder stands for the current one, but the match is joined to `folder` itself, so no
  // "./" is put before the result.
  fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, failed);
  if (failed) return std::nullopt;
  std::optional<fs::path> match;
  for (const fs::directory_entry& entry : entries) {
    if (!SameInAnyCase(entry.path().filename().string(), name)) continue;
    // A second candidate makes the name ambiguous, and guessing could open the wrong file.
    if (match) return std::nullopt;
    match = folder / entry.path().filename();
  }
  return match;
}

}  // namespace

std::string FindHostPath(const std::string& path) {
  const fs::path given(path);
  if (path.empty() || Exists(given)) return path;
  fs::path found;
  for (const fs::path& component : given) {
    const fs::path next = found / component;
    if (Exists(next)) {
      found = next;
      continue;
    }
    const std::optional<fs::path> match = OnlyCaseMatch(found, component.string());
    if (!match) return path;
    found = *match;
  }
  return found.string();
}

}  // namespace vellomir
