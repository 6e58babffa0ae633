// A file being written to take a name in a folder, nameless until it is whole, and the sweep
// of what a killed writer left behind.
//
// Where the folder's file system allows it the file is made with O_TMPFILE: it has no name
// while it is written, so a kill at any moment leaves nothing. Elsewhere it is a hidden
// ".vellomir-XXXXXX.tmp". Either way the writer holds an exclusive flock on the file for as
// long as it lives, and the file carries a temporary's name only while it is locked: a killed
// writer's lock goes with it, and `SweepTemporaries` removes what is left. A named temporary
// is made under a shared lock of its folder, which the sweep takes exclusively, so that no
// sweep sees it between its creation and its own lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/folder_chain.h"

namespace vellomir {

// Whether `name` is one of the temporaries made here, ".vellomir-" six hex digits ".tmp".
bool IsTemporaryName(std::string_view name);

// Removes the temporaries of the folder that no living writer holds; links, folders and
// other names are left alone. Takes the folder's lock, and does nothing where it cannot.
void SweepTemporaries(int folder);

enum class Naming : uint8_t { Named, NameTaken, Failed };

class PendingFile {
 public:
  // A new file in `folder` (whose descriptor the pending file keeps): unnamed where the host
  // allows, else a named temporary. Nothing, with errno set, when the folder refuses both.
  static std::optional<PendingFile> Open(HostFd folder);
  // Always the named temporary, as where O_TMPFILE is refused.
  static std::optional<PendingFile> OpenNamed(HostFd folder);

  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&& other) noexcept;
  ~PendingFile() { Discard(); }

  int Fd() const { return file_.Get(); }
  int Folder() const { return folder_.Get(); }
  bool Unnamed() const { return temporary_.empty(); }

  // Flushes the file to the disk and gives it `name`, in place of whatever had that name (a
  // link is replaced, not followed). False, with nothing changed, on any failure.
  bool Replace(const std::string& name);
  // Flushes the file and gives it `name` only when nothing has that name yet.
  Naming Create(const std::string& name);
  // Drops the file; nothing of it stays.
  void Discard();

 private:
  PendingFile(HostFd folder, HostFd file, std::string temporary)
      : folder_(std::move(folder)), file_(std::move(file)), temporary_(std::move(temporary)) {}
  bool Flush();
  bool LinkAs(const std::string& name);
  bool LinkAsTemporary();

  HostFd folder_;
  HostFd file_;
  std::string temporary_;  // the file's name while it has one; empty while it is unnamed
};

}  // namespace vellomir
