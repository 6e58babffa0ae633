#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

namespace vellomir {
namespace {

constexpr int kTemporaryNameAttempts = 32;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
constexpr mode_t kPermissionBits = 07777;
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t moved = write(fd, bytes.data() + done, bytes.size() - done);
    if (moved < 0 && errno == EINTR) continue;
    if (moved <= 0) return false;
    done += size_t(moved);
  }
  return true;
}

// Flushes to the disk and closes; false on a failure of either.
bool FlushAndClose(int fd) {
  // Flushed before the file takes its name: a failure that shows only then keeps the old one.
  const bool flushed = fsync(fd) == 0;
  return close(fd) == 0 && flushed;
}

// Writes, flushes to the disk and closes; false on any failure of the three.
bool WriteAndClose(int fd, std::span<const uint8_t> bytes) {
  const bool written = WriteAll(fd, bytes);
  if (!written) close(fd);
  return written && FlushAndClose(fd);
}

// A new hidden file beside `path`, open for writing; its descriptor, or -1 with `error` set.
int NewTemporary(const std::string& path, std::string& temporary, std::string& error) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  // Seeded once a thread: a batch's workers make many names.
  thread_local std::mt19937 random(std::random_device{}());
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt) {
    char name[32];
    std::snprintf(name, sizeof name, ".vellomir-%06x.tmp", unsigned(random() & 0xFFFFFF));
    temporary = (folder / name).string();
    fd = open(temporary.c_str(), kCreateFlags, kNewFileMode);
    if (fd < 0 && errno != EEXIST) break;  // not a clash: the folder refuses
  }
  if (fd < 0) error = std::strerror(errno);
  return fd;
}

// A new hidden file beside `path`, written whole; its path, or nothing with `error` set.
std::optional<std::string> WrittenTemporary(const std::string& path, std::span<const uint8_t> bytes,
                                            std::string& error) {
  std::string temporary;
  const int fd = NewTemporary(path, temporary, error);
  if (fd < 0) return std::nullopt;
  if (!WriteAndClose(fd, bytes)) {
    unlink(temporary.c_str());
    error = "cannot be written";
    return std::nullopt;
  }
  return temporary;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code code;
  if (fs::equivalent(a, b, code)) return true;
  std::error_code codeA;
  std::error_code codeB;
  const fs::path canonicalA = fs::weakly_canonical(a, codeA);
  const fs::path canonicalB = fs::weakly_canonical(b, codeB);
  return !codeA && !codeB && canonicalA == canonicalB;
}

bool StartReplace(const std::string& path, std::span<const uint8_t> bytes,
                  PendingReplace& pending, std::string& error) {
  std::optional<mode_t> replacedMode;
  struct stat status {};
  if (lstat(path.c_str(), &status) == 0) {
    if (S_ISREG(status.st_mode)) {
      replacedMode = status.st_mode & kPermissionBits;
    } else if (!S_ISLNK(status.st_mode)) {
      error = "not a file";
      return false;
    }
  }
  pending.path = path;
  pending.fd = NewTemporary(path, pending.temporary, error);
  if (pending.fd < 0) return false;
  if (WriteAll(pending.fd, bytes)) {
    if (replacedMode) fchmod(pending.fd, *replacedMode);
    return true;
  }
  close(pending.fd);
  pending.fd = -1;
  unlink(pending.temporary.c_str());
  error = "cannot be written";
  return false;
}

bool FinishReplace(PendingReplace& pending, std::string& error) {
  const int fd = std::exchange(pending.fd, -1);
  if (FlushAndClose(fd) && rename(pending.temporary.c_str(), pending.path.c_str()) == 0) {
    return true;
  }
  unlink(pending.temporary.c_str());
  error = "cannot be written";
  return false;
}

bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  PendingReplace pending;
  return StartReplace(path, bytes, pending, error) && FinishReplace(pending, error);
}

NewFile CreateNewFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  const std::optional<std::string> temporary = WrittenTemporary(path, bytes, error);
  if (!temporary) return NewFile::Failed;
  const int linked = link(temporary->c_str(), path.c_str());
  const int linkError = errno;
  unlink(temporary->c_str());
  if (linked == 0) return NewFile::Made;
  if (linkError == EEXIST) return NewFile::NameTaken;
  if (linkError != EPERM && linkError != ENOTSUP) {
    error = std::strerror(linkError);
    return NewFile::Failed;
  }
  // A folder without hard links (FAT): made in place, never over anything.
  const int fd = open(path.c_str(), kCreateFlags, kNewFileMode);
  if (fd < 0) {
    if (errno == EEXIST) return NewFile::NameTaken;
    error = std::strerror(errno);
    return NewFile::Failed;
  }
  if (WriteAndClose(fd, bytes)) return NewFile::Made;
  unlink(path.c_str());
  error = "cannot be written";
  return NewFile::Failed;
}

}  // namespace vellomir
