// Host names resolved beneath a drive's folder through descriptors, one component at a time,
// so that nothing is looked up by a path twice and no swap of a folder for a link between a
// check and a use can lead outside.
//
// A FolderChain holds the descriptors of the folders from the drive's root to the one reached.
// Every step opens one entry of the last folder with O_NOFOLLOW; a link is read and its target
// walked from the drive's root (absolute targets, which must spell out a path inside the
// drive's folder) or from the folder that holds it, ".." taking the chain one folder back and
// never past the root. A link that leads out, or more than kMaxLinkHops of them in one walk,
// resolves to nothing. Example: with C: at /d, the link /d/pics -> ../d/art stops at the "..";
// /d/pics -> /d/art and /d/pics -> art both reach /d/art.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vellomir {

// A host descriptor that closes itself.
class HostFd {
 public:
  HostFd() = default;
  explicit HostFd(int fd) : fd_(fd) {}
  ~HostFd() { Close(); }
  HostFd(HostFd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  HostFd& operator=(HostFd&& other) noexcept;
  HostFd(const HostFd&) = delete;
  HostFd& operator=(const HostFd&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  HostFd Duplicate() const;
  // Closes now; false when the host reports a failure (for a written file, a lost write).
  bool Close();

 private:
  int fd_ = -1;
};

// A drive's folder, opened once when the drive is mapped.
struct DriveRoot {
  HostFd folder;
  // The absolute spellings of the folder (as given and with every link resolved), each split
  // into components, that an absolute link target may begin with.
  std::vector<std::vector<std::string>> spellings;
};

DriveRoot OpenDriveRoot(const std::string& hostFolder);

// The names in a folder, "." and ".." left out, read through a descriptor of its own.
std::vector<std::string> ListFolder(int folder);

enum class Links { NotFollowed, Followed };

// The entry `name` of a folder opened for reading when it is a regular file (after following
// links, when they are followed); not valid otherwise.
HostFd OpenRegularFile(int folder, const std::string& name, Links links);

class FolderChain {
 public:
  static constexpr int kMaxLinkHops = 40;  // as many as the host itself follows in one path

  // At the drive's root; nothing when the drive's folder could not be opened.
  static std::optional<FolderChain> AtRoot(const DriveRoot& root);

  int Folder() const { return folders_.back().Get(); }
  HostFd TakeFolder() { return std::move(folders_.back()); }

  // Steps into the subfolder `hostName` of the folder reached. On failure the chain stays
  // where it was.
  bool Enter(std::string_view hostName);
  // A regular file of the folder reached, opened for reading; not valid when there is none.
  HostFd OpenForReading(std::string_view hostName) const;
  // What the entry is, links resolved; nothing when it is absent or leads out.
  std::optional<struct stat> Status(std::string_view hostName) const;

 private:
  explicit FolderChain(const DriveRoot& root) : root_(&root) {}
  FolderChain Clone() const;
  bool Leave();
  bool EnterPlain(const std::string& hostName);
  // Replaces the link `hostName` of the folder reached by its target: the chain moves to the
  // folder the target's last component is in, and `leaf` takes that component ("." when the
  // target is a folder named by "." or "..").
  bool FollowLink(const std::string& hostName, std::string& leaf);
  bool StripRoot(std::vector<std::string_view>& components) const;

  const DriveRoot* root_ = nullptr;
  std::vector<HostFd> folders_;  // the drive's root first, the folder reached last
  int hops_ = 0;
};

}  // namespace vellomir
