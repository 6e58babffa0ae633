/*
 * Writes the bytes to a pending file in the output's own folder and gives it the output's name
 * only once they are all written. Replacing has two steps, StartReplace and FinishReplace, with
 * PendingReplace carrying the path and the file between them; ReplaceFile runs both. CreateNewFile
 * shares the writing step but reports a name already taken instead of replacing it.
 */
#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/pending_file.h"

namespace vellomir {
namespace {

constexpr mode_t kNewFileMode = 0666;  // narrowed by the umask, as for any new file
// Drops the file type from st_mode: 0100644 becomes 0644.
constexpr mode_t kPermissionBits = 07777;
// O_EXCL makes the open fail with EEXIST when the name exists, even as a symbolic link, so nothing
// present is truncated.
constexpr int kCreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

std::string Unsaved(int code) {
  std::string why = "could not be saved: ";
  why += std::strerror(code);
  return why;
}

// Writes every byte; false with errno set when the disk refuses one.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  // One write may take only part: if 6 of 10 bytes go, the next starts at offset 6 with 4 left.
  while (done < bytes.size()) {
    const ssize_t moved = write(fd, bytes.data() + done, bytes.size() - done);
    if (moved < 0 && errno == EINTR) continue;
    // A write of 0 sets no errno, so one is supplied for the message.
    if (moved == 0) errno = ENOSPC;
    if (moved <= 0) return false;
    done += size_t(moved);
  }
  return true;
}

// The output's folder, swept of the temporaries that killed runs left there, and a new file in
// it holding `bytes`, ready to be named; nothing, with `error` set, when that fails.
std::optional<PendingFile> WrittenFile(const std::filesystem::path& path,
                                       std::span<const uint8_t> bytes,
                                       std::optional<mode_t> mode, std::string& error) {
  std::filesystem::path folderPath = path.parent_path();
  // A bare "page.pbm" has an empty parent path, which open would refuse.
  if (folderPath.empty()) folderPath = ".";
  HostFd folder(open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Valid()) {
    error = Unsaved(errno);
    return std::nullopt;
  }
  SweepTemporaries(folder.Get());
  std::optional<PendingFile> file = PendingFile::Open(std::move(folder));
  if (!file) {
    error = Unsaved(errno);
    return std::nullopt;
  }
  if (!WriteAll(file->Fd(), bytes)) {
    error = Unsaved(errno);
    return std::nullopt;
  }
  // fchmod sets the mode exactly, without the umask.
  if (mode) fchmod(file->Fd(), *mode);
  return file;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code code;
  // This needs files that exist. For an output not yet made the resolved paths are compared: with
  // /tmp/x a folder, /tmp/x/../new.pbm and /tmp/new.pbm match.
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
  // lstat looks at the name itself, not at a link's target. A link passes but lends no mode; a
  // folder or device is refused.
  if (lstat(path.c_str(), &status) == 0) {
    if (S_ISREG(status.st_mode)) {
      replacedMode = status.st_mode & kPermissionBits;
    } else if (!S_ISLNK(status.st_mode)) {
      error = "not a file";
      return false;
    }
  }
  pending.path = path;
  pending.file = WrittenFile(pending.path, bytes, replacedMode, error);
  return pending.file.has_value();
}

bool FinishReplace(PendingReplace& pending, std::string& error) {
  std::optional<PendingFile> file = std::move(pending.file);
  // A moved-from optional still holds a value, so it is emptied by hand; a second call then fails
  // with EBADF.
  pending.file.reset();
  if (file && file->Replace(pending.path.filename().string())) return true;
  error = Unsaved(file ? errno : EBADF);
  return false;
}

bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  PendingReplace pending;
  return StartReplace(path, bytes, pending, error) && FinishReplace(pending, error);
}

NewFile CreateNewFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error) {
  const std::filesystem::path output(path);
  std::optional<PendingFile> file = WrittenFile(output, bytes, {}, error);
  if (!file) return NewFile::Failed;
  const Naming named = file->Create(output.filename().string());
  if (named == Naming::Named) return NewFile::Made;
  if (named == Naming::NameTaken) return NewFile::NameTaken;
  // Kept now, since Discard may change errno.
  const int linkError = errno;
  file->Discard();
  if (linkError != EPERM && linkError != ENOTSUP) {
    error = Unsaved(linkError);
    return NewFile::Failed;
  }
  // A folder without hard links (FAT): made in place, never over anything.
  const int fd = open(path.c_str(), kCreateFlags, kNewFileMode);
  if (fd < 0) {
    if (errno == EEXIST) return NewFile::NameTaken;
    error = Unsaved(errno);
    return NewFile::Failed;
  }
  const bool written = WriteAll(fd, bytes) && fsync(fd) == 0;
  // Taken before close can overwrite it.
  const int writeError = errno;
  const bool closed = close(fd) == 0;
  if (written && closed) return NewFile::Made;
  // The exclusive open succeeded, so this call made the file, and removing the partial one
  // destroys nothing older.
  unlink(path.c_str());
  error = Unsaved(written ? EIO : writeError);
  return NewFile::Failed;
}

}  // namespace vellomir
