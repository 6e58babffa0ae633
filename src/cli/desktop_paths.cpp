/*
 * Works out folders from the environment, the user's user-dirs.dirs and the running binary's own
 * path. DesignsFolder takes the first usable documents folder and falls back to the home folder.
 * Failures become an empty string or false, not exceptions from the filesystem calls, and nothing
 * is created on disk.
 */
#include "cli/desktop_paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace vellomir {

namespace {

namespace fs = std::filesystem;

constexpr char kDesignsFolderName[] = "Vellomir";
constexpr std::string_view kDocumentsKey = "XDG_DOCUMENTS_DIR=";
constexpr std::string_view kHomeWord = "$HOME";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
  return Environment("HOME");
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs, whose lines read XDG_DOCUMENTS_DIR="$HOME/Documents"
// (a path under the home folder) or an absolute path in quotes.
std::string DocumentsFromUserDirs(const std::string& home) {
  // A relative XDG_CONFIG_HOME counts as unset. The first line that starts with the key decides:
  // "$HOME/Documents" with home /home/u gives /home/u/Documents, and a value without both quotes
  // gives an empty string.
  std::string configHome = Environment("XDG_CONFIG_HOME");
  if (configHome.empty() || configHome[0] != '/') configHome = home + "/.config";
  std::ifstream file(configHome + "/user-dirs.dirs");
  std::string line;
  while (std::getline(file, line)) {
    if (!line.starts_with(kDocumentsKey)) continue;
    std::string_view value = std::string_view(line).substr(kDocumentsKey.size());
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
    value = value.substr(1, value.size() - 2);
    if (value.starts_with(kHomeWord)) return home + std::string(value.substr(kHomeWord.size()));
    return value.starts_with("/") ? std::string(value) : std::string();
  }
  return {};
}

// Compares the folders themselves, not their spelling, so a symbolic link to the home folder
// matches it. A path that doesn't exist gives false.
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ignored;
  return fs::equivalent(a, b, ignored);
}

}  // namespace

std::string ResourcesBesideProgram() {
  std::error_code failed;
  const fs::path program = fs::read_symlink("/proc/self/exe", failed);
  if (failed) return {};
  // Two steps up drop the file name and then bin: /opt/v/bin/vellomir leads to
  // /opt/v/share/vellomir.
  const fs::path resources = program.parent_path().parent_path() / "share" / "vellomir";
  return fs::is_directory(resources, failed) ? resources.string() : std::string();
}

bool StartedInHomeFolder() {
  const std::string home = HomeFolder();
  std::error_code failed;
  const fs::path current = fs::current_path(failed);
  return !home.empty() && !failed && SameFolder(current, home);
}

std::string DesignsFolder() {
  const std::string home = HomeFolder();
  std::string documents = Environment("XDG_DOCUMENTS_DIR");
  // The environment wins only with an absolute path; otherwise the file is read.
  if (documents.empty() || documents[0] != '/') documents = DocumentsFromUserDirs(home);
  // A documents folder that is the home folder itself is how user-dirs says there is none.
  if (documents.empty() || SameFolder(documents, home)) documents = home;
  return (fs::path(documents) / kDesignsFolderName).lexically_normal().string();
}

}  // namespace vellomir
