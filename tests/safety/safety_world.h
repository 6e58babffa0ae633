// The pieces of the disk-full and hostile-name tables: a drive folder with a watched sentinel
// folder beside it, listings of whole trees to compare before and after a run, a real limit on
// the size of written files, and the standard error of in-process commands.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "support/temp_drive.h"

namespace vellomir::testing {

// One folder holding everything a run could reach:
//   ROOT/drive      drive C:
//   ROOT/sentinel   files that a name leading out would reach (watched)
//   ROOT/resources  copies of the built resource files
//   ROOT/cwd        the current folder while a run goes on
// and, in the drive, links that lead out to the sentinel (by relative and absolute paths).
class SafetyWorld {
 public:
  SafetyWorld();

  const std::filesystem::path& Root() const { return root_.Path(); }
  std::filesystem::path Drive() const { return Root() / "drive"; }
  std::filesystem::path Sentinel() const { return Root() / "sentinel"; }
  std::filesystem::path Resources() const { return Root() / "resources"; }
  std::filesystem::path Cwd() const { return Root() / "cwd"; }
  void Adjust(PlatformConfig& config) const;

  void WriteDriveFile(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  std::vector<uint8_t> ReadDriveFile(const std::string& relative) const;
  std::vector<uint8_t> ReadResource(const std::string& name) const;

 private:
  TempDrive root_;
};

// Each entry under `root` (relative path) with what it is: a folder, a link and its target, or
// a file with its permissions and contents.
using TreeListing = std::map<std::string, std::string>;
TreeListing ListTree(const std::filesystem::path& root);

// The differences between two listings, one line each; empty when they are the same.
std::vector<std::string> TreeChanges(const TreeListing& before, const TreeListing& after);

// The hidden temporaries of the file layer and of the command line left under `root`.
std::vector<std::string> LeftTemporaries(const std::filesystem::path& root);

// Every open, read, listing, change, creation or removal in the watched folders (their own
// entries and the folders themselves), as "folder/name: what" lines.
class FolderWatch {
 public:
  FolderWatch(const std::vector<std::filesystem::path>& folders,
              const std::vector<std::string>& ignoredNames = {});
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;
  std::vector<std::string> Events();

 private:
  int fd_ = -1;
  std::map<int, std::string> folders_;
  std::vector<std::string> ignored_;
};

// Writes of regular files stop at `bytes` (write fails with EFBIG past it, SIGXFSZ ignored)
// while this lives; the earlier limit and signal action come back after.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  uint64_t soft_ = 0;
  void (*signalAction_)(int) = nullptr;
};

// How a folder refuses every write: a read-only mount (EROFS) or no write permission (EACCES).
enum class Refusal { ReadOnlyMount, NoPermission };

// `folder` refuses writes while this lives. A read-only mount is a read-only bind mount of the
// folder in a mount namespace of this process's own (it needs root or a user namespace); no
// permission is a folder without write bits, and for root, whom permissions do not bind, the
// capabilities that override them dropped meanwhile.
class UnwritableFolder {
 public:
  // Whether this host allows the refusal; `why` says what is missing when it does not.
  static bool Possible(Refusal refusal, std::string& why);
  UnwritableFolder(const std::filesystem::path& folder, Refusal refusal);
  ~UnwritableFolder();
  UnwritableFolder(const UnwritableFolder&) = delete;
  UnwritableFolder& operator=(const UnwritableFolder&) = delete;

 private:
  std::filesystem::path folder_;
  Refusal refusal_;
};

const char* RefusalName(Refusal refusal);

// Standard error goes into a pipe while this lives (a file would meet the size limit).
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  std::string Take();  // ends the capture

 private:
  int saved_ = -1;
  int read_ = -1;
};

// The process works in `folder` while this lives.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder);
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace vellomir::testing
