#include "convert/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vellomir {

namespace {

constexpr off_t kLargestInputBytes = 256 << 20;

// The bytes of an open file to its end, into `bytes` from `expected` on; false on a failure
// to read.
bool ReadToEnd(int fd, size_t expected, std::vector<uint8_t>& bytes) {
  constexpr size_t kGrowthBytes = 65536;
  size_t done = 0;
  bytes.resize(expected + 1);  // the byte past the size tells whether the file has grown
  for (;;) {
    if (done == bytes.size()) bytes.resize(bytes.size() + kGrowthBytes);
    const ssize_t moved = read(fd, bytes.data() + done, bytes.size() - done);
    if (moved < 0 && errno == EINTR) continue;
    if (moved < 0) return false;
    if (moved == 0) break;
    done += size_t(moved);
  }
  bytes.resize(done);
  return true;
}

}  // namespace

bool ReadInputFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  // Told from its status before it is opened, so a pipe or a device is never waited on.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    error = errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    error = "not a file";
    return false;
  }
  if (status.st_size > kLargestInputBytes) {
    error = "too large to be a picture";
    return false;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  const bool read = ReadToEnd(fd, size_t(status.st_size), bytes);
  close(fd);
  if (!read) error = "cannot be read";
  return read;
}

}  // namespace vellomir
