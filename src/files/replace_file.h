// The command line's outputs and the virtual printer's pictures, written whole or not at all:
// into a new file beside the output (unnamed where the host allows, platform/pending_file.h),
// flushed, and then given the output's name. Each write first sweeps the output's folder of
// the temporaries that killed runs left there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/pending_file.h"

namespace vellomir {

// Writes `bytes` to `path`. The new file is unnamed, or a temporary (".vellomir-XXXXXX.tmp" in
// the output's folder) that is always a new entry, made with O_EXCL and O_NOFOLLOW, so no file
// or link already there is written through; an output that is a link is replaced, not what it
// leads to, and an output that is a folder or a device is refused. A replaced file's
// permissions are kept. On failure nothing new stays, the output is as it was, and `error`
// says why ("could not be saved: " and the host's reason).
bool ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, std::string& error);

// ReplaceFile in two halves, for a caller that has other work while the disk flushes: the new
// file written (StartReplace), then flushed and given the output's name (FinishReplace, once
// for each started one). Nothing of the new file stays when either fails.
struct PendingReplace {
  std::optional<PendingFile> file;  // written, not yet named
  std::filesystem::path path;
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
// under its name whole, linked to it once flushed; where the folder takes no
// hard links it is made in place with O_EXCL and removed again if a write fails.
NewFile CreateNewFile(const std::string& path, std::span<const uint8_t> bytes,
                      std::string& error);

}  // namespace vellomir
