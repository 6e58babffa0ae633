#include "platform/pending_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace vellomir {
namespace {

constexpr std::string_view kTemporaryPrefix = ".vellomir-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryDigits = 6;
constexpr int kTemporaryNameAttempts = 32;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
constexpr int kNamedFlags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
// Non-blocking, so that a FIFO put under a temporary's name cannot hold the sweep.
constexpr int kSweepOpenFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// A folder lock is held only for moments; one that stays taken (another program stalled, or
// anyone's flock) is waited for this long and then done without.
constexpr int kLockAttempts = 50;
constexpr auto kLockRetryPause = std::chrono::milliseconds(20);

std::string RandomTemporaryName() {
  thread_local std::mt19937 random{std::random_device{}()};
  char name[32];
  std::snprintf(name, sizeof name, ".vellomir-%06x.tmp", unsigned(random() & 0xFFFFFF));
  return name;
}

// A lock on a folder through a description of its own, so that it meets the locks of this
// process's other descriptors of the folder as it meets another program's.
class FolderLock {
 public:
  FolderLock(int folder, int how) : fd_(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    for (int attempt = 0; fd_.Valid() && attempt < kLockAttempts; ++attempt) {
      if (flock(fd_.Get(), how | LOCK_NB) == 0) {
        held_ = true;
        return;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      std::this_thread::sleep_for(kLockRetryPause);
    }
  }
  bool Held() const { return held_; }  // closing the descriptor releases it

 private:
  HostFd fd_;
  bool held_ = false;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
constexpr bool kUnnamedFiles = true;

std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// An unnamed file can be linked by AT_EMPTY_PATH only with a capability most users lack, and
// otherwise through /proc; without either it could never be named, so it is not used.
bool CanBeLinked(int file) {
  struct stat opened {};
  struct stat through {};
  return fstat(file, &opened) == 0 && stat(ProcPath(file).c_str(), &through) == 0 &&
         SameFile(opened, through);
}

HostFd OpenUnnamed(int folder) {
  HostFd file(openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, kNewFileMode));
  if (!file.Valid() || !CanBeLinked(file.Get())) return HostFd();
  return file;
}

int LinkUnnamed(int file, int folder, const std::string& name) {
  if (linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return -1;
  return linkat(AT_FDCWD, ProcPath(file).c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW);
}
#else
constexpr bool kUnnamedFiles = false;
HostFd OpenUnnamed(int) { return HostFd(); }
int LinkUnnamed(int, int, const std::string&) {
  errno = ENOTSUP;
  return -1;
}
#endif

}  // namespace

bool IsTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits + kTemporarySuffix.size() ||
      !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  for (char c : name.substr(kTemporaryPrefix.size(), kTemporaryDigits)) {
    if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
  }
  return true;
}

void SweepTemporaries(int folder) {
  const FolderLock lock(folder, LOCK_EX);
  if (!lock.Held()) return;
  for (const std::string& name : ListFolder(folder)) {
    if (!IsTemporaryName(name)) continue;
    struct stat named {};
    if (fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(named.st_mode)) {
      continue;
    }
    HostFd file(openat(folder, name.c_str(), kSweepOpenFlags));
    struct stat opened {};
    // A writer that lives holds its lock; the kernel dropped a killed one's.
    if (!file.Valid() || flock(file.Get(), LOCK_EX | LOCK_NB) != 0 ||
        fstat(file.Get(), &opened) != 0 || !SameFile(named, opened)) {
      continue;
    }
    unlinkat(folder, name.c_str(), 0);
  }
}

std::optional<PendingFile> PendingFile::Open(HostFd folder) {
  if (kUnnamedFiles) {
    HostFd file = OpenUnnamed(folder.Get());
    if (file.Valid() && flock(file.Get(), LOCK_EX | LOCK_NB) == 0) {
      return PendingFile(std::move(folder), std::move(file), {});
    }
  }
  return OpenNamed(std::move(folder));
}

std::optional<PendingFile> PendingFile::OpenNamed(HostFd folder) {
  // Shared: writers do not wait for each other, only for a sweep.
  const FolderLock lock(folder.Get(), LOCK_SH);
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    std::string name = RandomTemporaryName();
    HostFd file(openat(folder.Get(), name.c_str(), kNamedFlags, kNewFileMode));
    if (file.Valid()) {
      flock(file.Get(), LOCK_EX | LOCK_NB);  // new, so nobody else holds it
      return PendingFile(std::move(folder), std::move(file), std::move(name));
    }
    if (errno != EEXIST) break;  // not a clash: the folder refuses
  }
  return std::nullopt;
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : folder_(std::move(other.folder_)),
      file_(std::move(other.file_)),
      temporary_(std::move(other.temporary_)) {
  other.temporary_.clear();
}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
  if (this != &other) {
    Discard();
    folder_ = std::move(other.folder_);
    file_ = std::move(other.file_);
    temporary_ = std::move(other.temporary_);
    other.temporary_.clear();
  }
  return *this;
}

bool PendingFile::Flush() { return file_.Valid() && fsync(file_.Get()) == 0; }

bool PendingFile::LinkAs(const std::string& name) {
  return LinkUnnamed(file_.Get(), folder_.Get(), name) == 0;
}

bool PendingFile::LinkAsTemporary() {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    std::string name = RandomTemporaryName();
    if (LinkAs(name)) {
      temporary_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool PendingFile::Replace(const std::string& name) {
  // Flushed before it takes the name: a disk that fills (or fails) only when the data goes out
  // says so here, and a crash after the rename cannot leave an empty file in the old one's
  // place. An unnamed file takes a temporary's name first, as a rename needs one; it is
  // locked all the while, so a kill between the two leaves only what a sweep removes.
  if (!Flush() || (Unnamed() && !LinkAsTemporary())) return false;
  if (renameat(folder_.Get(), temporary_.c_str(), folder_.Get(), name.c_str()) != 0) return false;
  temporary_.clear();
  // The flush above has reported any lost write; the close only releases the lock now.
  file_.Close();
  // The new name on the disk too; the old file or the new one is whole either way.
  fsync(folder_.Get());
  return true;
}

Naming PendingFile::Create(const std::string& name) {
  if (!Flush()) return Naming::Failed;
  const int linked = Unnamed() ? LinkUnnamed(file_.Get(), folder_.Get(), name)
                               : linkat(folder_.Get(), temporary_.c_str(), folder_.Get(),
                                        name.c_str(), 0);
  if (linked != 0) return errno == EEXIST ? Naming::NameTaken : Naming::Failed;
  Discard();  // the temporary's name, if it has one; the file stays under `name`
  fsync(folder_.Get());
  return Naming::Named;
}

void PendingFile::Discard() {
  // The name goes while the lock is held, so no sweep can meet it half removed.
  if (!temporary_.empty()) unlinkat(folder_.Get(), temporary_.c_str(), 0);
  temporary_.clear();
  file_.Close();
}

}  // namespace vellomir
