// The monkey's temporary root: the drives the program may write, the folders the runner uses,
// and everything else, which nothing may change.
//
//   ROOT/drives/C   drive C: the resource files, design pages, pictures, shape libraries,
//                   fonts and templates (good ones and junk) to load and save, more designs
//                   and fonts than a listing shows, links within the drive and out of it
//   ROOT/drives/D   drive D:, with a subfolder SUB, for the options' transfer path, and a
//                   link BACK to drive C:'s folder, which leads out of D:
//   ROOT/printer    the virtual printer's pictures, emptied after each run
//   ROOT/marks      the runs' screenshots that say how far the keys got
//   ROOT/run        the key script and the messages of the run, and a FIFO no one reads
//   ROOT/start      the folder the program is started in: must stay empty
//   ROOT/outside    files beside the drives, as bait: must stay as they are
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vellomir::monkey {

namespace fs = std::filesystem;

struct MonkeyRoot {
  fs::path root;
  fs::path DriveC() const { return root / "drives" / "C"; }
  fs::path DriveD() const { return root / "drives" / "D"; }
  fs::path Drives() const { return root / "drives"; }
  fs::path Printer() const { return root / "printer"; }
  fs::path Marks() const { return root / "marks"; }
  fs::path Run() const { return root / "run"; }
  fs::path Fifo() const { return Run() / "unread.fifo"; }  // a printer that no one reads
  fs::path Start() const { return root / "start"; }
  fs::path Outside() const { return root / "outside"; }
};

// The author of the bait pages beside the drives: the status rows show it only if a page
// was read from outside them.
constexpr std::string_view kBaitAuthor = "READ FROM OUTSIDE";

// Makes the folders and fills the drives; `resources` holds the built resource files,
// `fixtures` the tests' fixture folder (its design pages are copied). False with `error`.
bool MakeMonkeyRoot(const MonkeyRoot& root, const fs::path& resources, const fs::path& fixtures,
                    uint64_t seed, std::string& error);

// Puts drive C: and D: back as MakeMonkeyRoot left them (when they have grown too big).
bool RefillDrives(const MonkeyRoot& root, const fs::path& resources, const fs::path& fixtures,
                  uint64_t seed, std::string& error);

// What lies under the root outside the folders the program and the runner may write: each
// path with its kind, size and a hash of its bytes.
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot SnapshotOutsideDrives(const MonkeyRoot& root);

// The paths added, removed or changed from `before` to `after`, one a line; empty if none.
std::string TreeChanges(const TreeSnapshot& before, const TreeSnapshot& after);

// The files under the drives, as paths relative to the root, with a hash of their bytes.
using FileNames = std::map<std::string, uint64_t>;
FileNames DriveFiles(const MonkeyRoot& root);

// The files of `after` that are new or changed since `before`.
std::vector<std::string> FilesWritten(const FileNames& before, const FileNames& after);

// The files of `after` not in `before` that the program has no business making: anything but
// a design page (NAME.PG1 .. NAME.PG9), a template (.SYM) or a font (.CHR) with a base name
// of 1 to 8 characters; a temporary file left by a save, say. One a line; empty if none.
std::string StrayFiles(const FileNames& before, const FileNames& after);

// Bytes in all files under `folder` and their count.
uint64_t FolderBytes(const fs::path& folder, uint64_t& files);

}  // namespace vellomir::monkey
