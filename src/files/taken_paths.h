// The files a run of many conversions reads and writes, so that no output is written over an
// input or over another output. Two paths are one file as SameFile (replace_file.h) tells it:
// the same path once dots and links are resolved, or the same file through a hard link.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace vellomir {

class TakenPaths {
 public:
  // Takes the file `path` names; false when it was taken already. Each folder is resolved
  // once, so a path costs one lstat where its name is no link.
  bool Take(const std::string& path);

 private:
  std::filesystem::path Resolved(const std::string& path, bool link);

  std::map<std::string, std::filesystem::path> folders_;  // as given, and resolved
  std::set<std::filesystem::path> paths_;
  std::set<std::pair<dev_t, ino_t>> files_;  // of the paths that exist
};

}  // namespace vellomir
