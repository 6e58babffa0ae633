#include "files/taken_paths.h"

#include <sys/stat.h>

namespace vellomir {
namespace {

namespace fs = std::filesystem;

// The path with links and dots resolved as far as it exists; the path itself if that fails.
fs::path Canonical(const fs::path& path) {
  std::error_code code;
  fs::path canonical = fs::weakly_canonical(path, code);
  return code ? path : canonical;
}

}  // namespace

fs::path TakenPaths::Resolved(const std::string& path, bool link) {
  const fs::path given(path);
  const fs::path name = given.filename();
  if (link || name.empty() || name == "." || name == "..") return Canonical(given);
  const fs::path folder = given.parent_path();
  auto [at, added] = folders_.try_emplace(folder.string());
  if (added) at->second = Canonical(folder.empty() ? fs::path(".") : folder);
  return at->second / name;
}

bool TakenPaths::Take(const std::string& path) {
  struct stat status {};
  bool exists = lstat(path.c_str(), &status) == 0;
  const bool link = exists && S_ISLNK(status.st_mode);
  // A link is the file it leads to, when it leads to one.
  if (link) exists = stat(path.c_str(), &status) == 0;
  const bool newPath = paths_.insert(Resolved(path, link)).second;
  const bool newFile = !exists || files_.emplace(status.st_dev, status.st_ino).second;
  return newPath && newFile;
}

}  // namespace vellomir
