// The command line's outputs and the virtual printer's pictures, written whole or not at all:
// into a new hidden file beside the output, flushed, and then given the output's name.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace vellomir {

// Writes `bytes` to `path`. The temporary (".vellomir-XXXXXX.tmp" in the output's folder) is
// always a new entry, made with O_EXCL and O_NOFOLLOW, so no file or link already there is
// written through; an output that is a link is replaced, not what it leads to, and an output
// that is a folder or a device is refused. A replaced file's permissions are kept. On failure
// the temporary is removed, the output is as it was, and `error` says why.
bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// ReplaceFile in two halves, for a caller that has other work while the disk flushes: the
// temporary written (StartReplace), then flushed, closed and renamed over the output
// (FinishReplace, once for each started one). Either removes the temporary when it fails.
struct PendingReplace {
  int fd = -1;
  std::string temporary;
  std::string path;
};
bool StartReplace(const std::string& path, std::span<const uint8_t> bytes,
                  PendingReplace& pending, std::string& error);
bool FinishReplace(PendingReplace& pending, std::string& error);

// Whether two paths name one file: the same file, through links or hard links, or the same
// path once dots and links are resolved where it does not exist yet. The command line's
// outputs are checked with it so that none is ever written over an input.
bool SameFile(const std::string& a, const std::string& b);

enum class NewFile : uint8_t { Made, NameTaken, Failed };

// Writes `bytes` to `path` only when nothing (not even a link) has that name. The file appears
// under its name whole, as a hard link to the flushed temporary; where the folder takes no
// hard links it is made in place with O_EXCL and removed again if a write fails.
NewFile CreateNewFile(const std::string& path, std::span<const uint8_t> bytes,
                      std::string& error);

}  // namespace vellomir
