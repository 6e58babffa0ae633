/*
 * Walks host folders one component at a time as a stack of open folder descriptors, the drive's
 * folder at the bottom. Entering pushes and ".." pops, but the bottom entry stays, so no path
 * climbs above it. The kernel is asked not to follow links inside a drive; FollowLink reads each
 * target and walks it by the same rules. Enter, OpenForReading and Status do that on a clone, so a
 * failed walk leaves the chain as it was.
 */
#include "platform/folder_chain.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <filesystem>
#include <system_error>

namespace vellomir {

namespace {

// O_NOFOLLOW makes a link fail to open here, which is what sends Enter on to FollowLink.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Non-blocking, so that a FIFO put where a file was expected cannot hold the open.
constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Drops empty and "." components but keeps "..": "/a//./b/../" gives a, b, "..". The views point
// into path, which must outlive them.
std::vector<std::string_view> Components(std::string_view path) {
  std::vector<std::string_view> components;
  while (!path.empty()) {
    size_t end = path.find('/');
    std::string_view component = path.substr(0, end);
    if (!component.empty() && component != ".") components.push_back(component);
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
  }
  return components;
}

std::vector<std::string> Spelling(const std::filesystem::path& path) {
  std::vector<std::string> spelling;
  const std::string text = path.string();
  for (std::string_view component : Components(text)) spelling.emplace_back(component);
  return spelling;
}

// readlinkat cuts a long target without an error, so one that fills the buffer is refused. An
// empty one is too, which lets FollowLink look at the first character.
std::optional<std::string> ReadLink(int folder, const std::string& name) {
  char target[PATH_MAX];
  ssize_t length = readlinkat(folder, name.c_str(), target, sizeof target);
  if (length <= 0 || size_t(length) >= sizeof target) return std::nullopt;
  return std::string(target, size_t(length));
}

}  // namespace

HostFd& HostFd::operator=(HostFd&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

HostFd HostFd::Duplicate() const {
  return HostFd(Valid() ? fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1);
}

// The descriptor is forgotten even when close fails, since its number may already be in use again.
bool HostFd::Close() {
  if (!Valid()) return true;
  bool closed = close(fd_) == 0;
  fd_ = -1;
  return closed;
}

// The folder may itself be reached through links, so both its given and its resolved spelling are
// kept for StripRoot to compare with absolute targets.
DriveRoot OpenDriveRoot(const std::string& hostFolder) {
  DriveRoot root;
  std::error_code error;
  auto given = std::filesystem::absolute(hostFolder, error).lexically_normal();
  root.folder = HostFd(open(given.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!root.folder.Valid()) return root;
  root.spellings.push_back(Spelling(given));
  auto canonical = std::filesystem::canonical(given, error);
  if (!error && canonical != given) root.spellings.push_back(Spelling(canonical));
  return root;
}

HostFd OpenRegularFile(int folder, const std::string& name, Links links) {
  bool follow = links == Links::Followed;
  struct stat status {};
  if (fstatat(folder, name.c_str(), &status, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(status.st_mode)) {
    return HostFd();
  }
  // The name may have come to stand for something else since the first check, so the opened file
  // is checked again.
  HostFd file(openat(folder, name.c_str(), kReadFlags | (follow ? 0 : O_NOFOLLOW)));
  if (!file.Valid() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return HostFd();
  }
  int flags = fcntl(file.Get(), F_GETFL);
  if (flags < 0 || fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return HostFd();
  return file;
}

std::vector<std::string> ListFolder(int folder) {
  std::vector<std::string> names;
  // Opening "." anew gives the listing its own read position; a duplicate would share the
  // folder's. On success closedir closes this descriptor.
  int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return names;
  DIR* directory = fdopendir(listing);
  if (directory == nullptr) {
    close(listing);
    return names;
  }
  while (const dirent* entry = readdir(directory)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(directory);
  return names;
}

std::optional<FolderChain> FolderChain::AtRoot(const DriveRoot& root) {
  FolderChain chain(root);
  HostFd folder = root.folder.Duplicate();
  if (!folder.Valid()) return std::nullopt;
  chain.folders_.push_back(std::move(folder));
  return chain;
}

// The hop count goes along, so links that point at each other reach kMaxLinkHops instead of
// recursing forever.
FolderChain FolderChain::Clone() const {
  FolderChain copy(*root_);
  copy.hops_ = hops_;
  for (const HostFd& folder : folders_) copy.folders_.push_back(folder.Duplicate());
  return copy;
}

bool FolderChain::Leave() {
  if (folders_.size() <= 1) return false;  // never above the drive's folder
  folders_.pop_back();
  return true;
}

bool FolderChain::EnterPlain(const std::string& hostName) {
  HostFd folder(openat(Folder(), hostName.c_str(), kFolderFlags));
  if (!folder.Valid()) return false;
  folders_.push_back(std::move(folder));
  return true;
}

bool FolderChain::Enter(std::string_view hostName) {
  if (hostName == ".") return true;
  if (hostName == "..") return Leave();
  std::string name(hostName);
  if (EnterPlain(name)) return true;
  // Links are rare: only they pay for a copy of the chain, which keeps this one unchanged
  // when the link leads nowhere.
  FolderChain walk = Clone();
  std::string leaf;
  if (!walk.FollowLink(name, leaf) || !walk.Enter(leaf)) return false;
  *this = std::move(walk);
  return true;
}

HostFd FolderChain::OpenForReading(std::string_view hostName) const {
  std::string name(hostName);
  HostFd file = OpenRegularFile(Folder(), name, Links::NotFollowed);
  if (file.Valid()) return file;
  FolderChain walk = Clone();
  std::string leaf;
  if (!walk.FollowLink(name, leaf)) return HostFd();
  // The leaf may be a link in turn, hence the recursion.
  return walk.OpenForReading(leaf);
}

std::optional<struct stat> FolderChain::Status(std::string_view hostName) const {
  std::string name(hostName);
  struct stat status {};
  if (fstatat(Folder(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  if (!S_ISLNK(status.st_mode)) return status;
  FolderChain walk = Clone();
  std::string leaf;
  if (!walk.FollowLink(name, leaf)) return std::nullopt;
  return walk.Status(leaf);
}

// Whole components are compared: with the root at /srv/c, "/srv/c/ART/A.SCR" leaves ART, A.SCR,
// while "/srv/cd/A.SCR" is refused.
bool FolderChain::StripRoot(std::vector<std::string_view>& components) const {
  for (const std::vector<std::string>& spelling : root_->spellings) {
    if (components.size() >= spelling.size() &&
        std::equal(spelling.begin(), spelling.end(), components.begin())) {
      components.erase(components.begin(), components.begin() + ptrdiff_t(spelling.size()));
      return true;
    }
  }
  return false;
}

// Moves this chain to the folder holding the target and leaves the last component unopened in
// leaf. From GAME under the root, "../ART/A.SCR" pops GAME, enters ART and yields "A.SCR". On
// failure the chain may have moved part of the way, so callers use a clone.
bool FolderChain::FollowLink(const std::string& hostName, std::string& leaf) {
  if (++hops_ > kMaxLinkHops) return false;
  auto target = ReadLink(Folder(), hostName);
  if (!target) return false;
  std::vector<std::string_view> components = Components(*target);
  if (target->front() == '/') {
    if (!StripRoot(components)) return false;
    folders_.resize(1);
  }
  // A target that is the root, or ends in "..", names a folder, whose leaf is ".".
  std::string_view last = components.empty() ? std::string_view(".") : components.back();
  if (!components.empty()) components.pop_back();
  for (std::string_view component : components) {
    if (!Enter(component)) return false;
  }
  if (last == "..") {
    last = ".";
    if (!Leave()) return false;
  }
  leaf = last;
  return true;
}

}  // namespace vellomir
