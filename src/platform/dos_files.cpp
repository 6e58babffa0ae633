#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>

#include "platform/dos_names.h"
#include "platform/folder_chain.h"
#include "platform/pending_file.h"

namespace vellomir {

namespace fs = std::filesystem;

namespace {

constexpr int kHandleCount = 16;
constexpr FileHandle kFirstHandle = 5;  // DOS keeps 0..4 for its standard devices
constexpr size_t kMaxDirectoryChars = kDirectoryBytes - 1;
// A DOS directory is at most 64 characters, so no folder deeper than this is ever current.
constexpr int kDeepestFolder = kMaxDirectoryChars / 2;
constexpr mode_t kPermissionBits = 0777;

// The found-file fields of the search area.
constexpr int kAttributeOffset = 21;
constexpr int kTimeOffset = 22;
constexpr int kDateOffset = 24;
constexpr int kSizeOffset = 26;
constexpr uint8_t kArchiveAttribute = 0x20;  // what DOS reports for an ordinary written file
constexpr int kDosEpochYear = 1980;
constexpr int kDosLastYear = kDosEpochYear + 127;

// The host names of a folder that DOS would take for `name`, best first: the one spelled
// exactly so, then those that differ from it only in case, in sorted order. A lookup takes the
// first that is of the kind it wants.
std::vector<std::string> Candidates(std::vector<std::string> hostNames, const DosName& name) {
  std::vector<std::string> candidates;
  for (std::string& hostName : hostNames) {
    auto visible = VisibleName(hostName);
    if (visible && visible->fcb == name.fcb) candidates.push_back(std::move(hostName));
  }
  std::sort(candidates.begin(), candidates.end(), [&](const std::string& a, const std::string& b) {
    bool aExact = a == name.spelled;
    bool bExact = b == name.spelled;
    return aExact != bExact ? aExact : a < b;
  });
  return candidates;
}

void PutWord(uint8_t* area, int offset, uint16_t value) {
  area[offset] = uint8_t(value);
  area[offset + 1] = uint8_t(value >> 8);
}

// DOS's packed time (hours, minutes, seconds / 2) and date (years since 1980, month, day), in
// universal time; zero for times DOS cannot hold.
void DosTimeAndDate(time_t written, uint16_t& time, uint16_t& date) {
  using namespace std::chrono;
  time = 0;
  date = 0;
  sys_seconds system{seconds(written)};
  auto day = floor<days>(system);
  year_month_day calendar{day};
  int year = int(calendar.year());
  if (year < kDosEpochYear || year > kDosLastYear) return;
  hh_mm_ss clock{system - day};
  date = uint16_t(((year - kDosEpochYear) << 9) | (unsigned(calendar.month()) << 5) |
                  unsigned(calendar.day()));
  time = uint16_t((clock.hours().count() << 11) | (clock.minutes().count() << 5) |
                  (clock.seconds().count() / 2));
}

// Removes the temporaries a killed save left in the drive's folders that DOS can reach (links
// are not followed: what they lead to inside the drive is met in its own place).
void SweepDrive(int folder, int depth = 0) {
  SweepTemporaries(folder);
  if (depth == kDeepestFolder) return;
  for (const std::string& name : ListFolder(folder)) {
    if (!VisibleName(name)) continue;
    HostFd inner(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (inner.Valid()) SweepDrive(inner.Get(), depth + 1);
  }
}

// A path split into its drive and components, before any component is looked at.
struct PathParts {
  int drive = 0;
  bool fromRoot = false;
  bool trailingSeparator = false;
  std::vector<std::string_view> components;
};

std::optional<PathParts> SplitPath(const char* text, int currentDrive) {
  if (text == nullptr) return std::nullopt;
  std::string_view path(text, BoundedLength(text));
  if (path.size() > kMaxNameBytes) return std::nullopt;
  for (char c : path) {
    if (uint8_t(c) >= 0x80) return std::nullopt;
  }
  PathParts parts;
  parts.drive = currentDrive;
  if (path.size() >= 2 && path[1] == ':') {
    char letter = Upper(path[0]);
    if (letter < 'A' || letter > 'Z') return std::nullopt;
    parts.drive = letter - 'A';
    path.remove_prefix(2);
  }
  if (!path.empty() && IsSeparator(path.front())) {
    parts.fromRoot = true;
    path.remove_prefix(1);
  }
  if (path.size() >= 2 && IsSeparator(path.back())) {
    parts.trailingSeparator = true;
    path.remove_suffix(1);
  }
  while (!path.empty()) {
    size_t end = path.find_first_of("\\/");
    std::string_view component = path.substr(0, end);
    if (component.empty()) return std::nullopt;  // two separators in a row
    parts.components.push_back(component);
    if (end == std::string_view::npos) break;
    path.remove_prefix(end + 1);
    if (path.empty()) return std::nullopt;
  }
  return parts;
}

struct OpenFile {
  enum class Access { Closed, Reading, Creating };
  Access access = Access::Closed;
  HostFd file;  // when reading
  // A create writes a pending file in the target's folder and gives it the name `target`
  // when it is closed.
  std::optional<PendingFile> pending;
  bool writeFailed = false;
  std::string target;
  std::optional<mode_t> replacedMode;  // the permissions of the file it replaces

  int Fd() const { return pending ? pending->Fd() : file.Get(); }
};

struct FoundFile {
  std::array<char, kFcbChars> fcb{};
  std::string hostName;
  uint32_t sizeBytes = 0;
  uint16_t time = 0;
  uint16_t date = 0;
};

// Reads or writes until `count` bytes are through, the end of the file or a failure.
template <typename Transfer, typename Byte>
size_t TransferAll(Transfer transfer, int fd, Byte* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t moved = transfer(fd, bytes + done, count - done);
    if (moved < 0 && errno == EINTR) continue;
    if (moved <= 0) break;
    done += size_t(moved);
  }
  return done;
}

}  // namespace

struct DosFiles::Host {
  std::array<bool, kDriveCount> mapped{};
  std::array<DriveRoot, kDriveCount> roots;
  std::array<std::vector<DosName>, kDriveCount> directories;  // each drive's current one
  fs::path resources;
  std::array<OpenFile, kHandleCount> files;
  std::vector<FoundFile> found;
  size_t nextFound = 0;

  bool Mapped(int drive) const {
    return drive >= 0 && drive < kDriveCount && mapped[size_t(drive)];
  }

  OpenFile* Slot(FileHandle handle) {
    if (handle < kFirstHandle || handle >= kFirstHandle + kHandleCount) return nullptr;
    OpenFile& slot = files[size_t(handle - kFirstHandle)];
    return slot.access == OpenFile::Access::Closed ? nullptr : &slot;
  }

  FileHandle FreeHandle() const {
    for (int i = 0; i < kHandleCount; ++i) {
      if (files[size_t(i)].access == OpenFile::Access::Closed) return kFirstHandle + i;
    }
    return kNoHandle;
  }

  // Applies the components to the drive's current directory (or its root): DOS names only,
  // ".." never above the root.
  std::optional<std::vector<DosName>> Walk(const PathParts& parts,
                                           std::span<const std::string_view> components) const {
    std::vector<DosName> directory;
    if (!parts.fromRoot) directory = directories[size_t(parts.drive)];
    for (std::string_view component : components) {
      component = TrimTrailingBlanks(component);
      if (component == ".") continue;
      if (component == "..") {
        if (directory.empty()) return std::nullopt;
        directory.pop_back();
        continue;
      }
      auto name = ParseName(component, Wildcards::Refused);
      if (!name) return std::nullopt;
      directory.push_back(*name);
    }
    return directory;
  }

  // The host folder of a DOS directory, reached from the drive's folder one step at a time,
  // when every step exists and stays inside.
  std::optional<FolderChain> HostFolder(int drive, const std::vector<DosName>& directory) const {
    auto chain = FolderChain::AtRoot(roots[size_t(drive)]);
    if (!chain) return std::nullopt;
    for (const DosName& name : directory) {
      bool entered = false;
      for (const std::string& hostName : Candidates(ListFolder(chain->Folder()), name)) {
        entered = chain->Enter(hostName);
        if (entered) break;
      }
      if (!entered) return std::nullopt;
    }
    return chain;
  }

  // The folder named by all but the last component, and that component as a name.
  struct Placed {
    int drive = 0;
    FolderChain folder;
    std::string_view last;
  };
  std::optional<Placed> PlaceLast(const char* text, int currentDrive) const {
    auto parts = SplitPath(text, currentDrive);
    if (!parts || !Mapped(parts->drive) || parts->components.empty() || parts->trailingSeparator) {
      return std::nullopt;
    }
    std::span<const std::string_view> all(parts->components);
    auto directory = Walk(*parts, all.first(all.size() - 1));
    if (!directory) return std::nullopt;
    auto folder = HostFolder(parts->drive, *directory);
    if (!folder) return std::nullopt;
    return Placed{parts->drive, std::move(*folder), parts->components.back()};
  }

  HostFd OpenExisting(const char* text, int currentDrive) const {
    auto placed = PlaceLast(text, currentDrive);
    if (!placed) return HostFd();
    auto name = ParseName(placed->last, Wildcards::Refused);
    if (!name) return HostFd();
    for (const std::string& hostName : Candidates(ListFolder(placed->folder.Folder()), *name)) {
      HostFd file = placed->folder.OpenForReading(hostName);
      if (file.Valid()) return file;
    }
    return HostFd();
  }

  // A plain name (no drive, no folder) missing from the current directory is looked up among
  // the resources, as DOS's APPEND let a program find its data from anywhere. They are the
  // program's own data, so links are followed wherever they lead.
  HostFd OpenResource(const char* text) const {
    if (resources.empty() || text == nullptr) return HostFd();
    std::string_view plain(text, BoundedLength(text));
    if (plain.size() > kMaxNameBytes || plain.find_first_of("\\/:") != std::string_view::npos) {
      return HostFd();
    }
    auto name = ParseName(plain, Wildcards::Refused);
    if (!name) return HostFd();
    HostFd folder(open(resources.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid()) return HostFd();
    for (const std::string& hostName : Candidates(ListFolder(folder.Get()), *name)) {
      HostFd file = OpenRegularFile(folder.Get(), hostName, Links::Followed);
      if (file.Valid()) return file;
    }
    return HostFd();
  }

  // Replaces the target with what was written, only when every write went through in full;
  // otherwise what was written is dropped.
  bool Finish(OpenFile& slot) {
    bool complete = !slot.writeFailed;
    // The new file takes the permissions of the one it replaces; failing that, it keeps its own.
    if (complete && slot.replacedMode) fchmod(slot.pending->Fd(), *slot.replacedMode);
    complete = complete && slot.pending->Replace(slot.target);
    slot = OpenFile{};
    return complete;
  }

  bool CollectMatches(const char* pattern, int currentDrive) {
    found.clear();
    nextFound = 0;
    auto placed = PlaceLast(pattern, currentDrive);
    if (!placed) return false;
    auto wanted = ParseName(placed->last, Wildcards::Allowed);
    if (!wanted) return false;
    for (std::string& hostName : ListFolder(placed->folder.Folder())) {
      auto name = VisibleName(hostName);
      if (!name || !Matches(wanted->fcb, name->fcb)) continue;
      auto status = placed->folder.Status(hostName);
      if (!status || !S_ISREG(status->st_mode)) continue;
      FoundFile file;
      file.fcb = name->fcb;
      file.hostName = std::move(hostName);
      file.sizeBytes = uint32_t(
          std::min<uintmax_t>(uintmax_t(status->st_size), std::numeric_limits<uint32_t>::max()));
      DosTimeAndDate(status->st_mtim.tv_sec, file.time, file.date);
      found.push_back(std::move(file));
    }
    std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
      return a.fcb != b.fcb ? a.fcb < b.fcb : a.hostName < b.hostName;
    });
    // Names that differ only in case are one name to DOS: the first stands for them.
    found.erase(std::unique(found.begin(), found.end(),
                            [](const FoundFile& a, const FoundFile& b) { return a.fcb == b.fcb; }),
                found.end());
    return true;
  }
};

DosFiles::DosFiles(const std::array<std::string, kDriveCount>& driveFolders, uint8_t startDrive,
                   const std::string& resourceFolder)
    : host_(std::make_unique<Host>()) {
  for (size_t drive = 0; drive < driveFolders.size(); ++drive) {
    if (driveFolders[drive].empty()) continue;
    host_->mapped[drive] = true;
    host_->roots[drive] = OpenDriveRoot(driveFolders[drive]);
    if (host_->roots[drive].folder.Valid()) SweepDrive(host_->roots[drive].folder.Get());
  }
  std::error_code error;
  if (!resourceFolder.empty()) host_->resources = fs::absolute(resourceFolder, error);
  if (startDrive < kDriveCount) currentDrive_ = startDrive;
}

DosFiles::~DosFiles() {
  for (OpenFile& slot : host_->files) {
    slot = OpenFile{};  // a file being written is dropped
  }
}

FileHandle DosFiles::Create(const char* name) {
  FileHandle handle = host_->FreeHandle();
  if (handle == kNoHandle) return kNoHandle;
  auto placed = host_->PlaceLast(name, currentDrive_);
  if (!placed) return kNoHandle;
  auto dosName = ParseName(placed->last, Wildcards::Refused);
  if (!dosName) return kNoHandle;
  std::string target = dosName->spelled;
  std::optional<mode_t> replacedMode;
  auto existing = Candidates(ListFolder(placed->folder.Folder()), *dosName);
  if (!existing.empty()) {
    // DOS refuses to empty a directory or a read-only file; an entry leading out of the drive
    // is not replaced either.
    auto status = placed->folder.Status(existing.front());
    if (!status || !S_ISREG(status->st_mode) || (status->st_mode & S_IWUSR) == 0) {
      return kNoHandle;
    }
    target = existing.front();
    replacedMode = status->st_mode & kPermissionBits;
  }
  OpenFile& slot = host_->files[size_t(handle - kFirstHandle)];
  // Written without a buffer, so that a full disk shows in the write that met it.
  slot.pending = PendingFile::Open(placed->folder.TakeFolder());
  if (!slot.pending) return kNoHandle;
  slot.access = OpenFile::Access::Creating;
  slot.target = std::move(target);
  slot.replacedMode = replacedMode;
  return handle;
}

FileHandle DosFiles::Open(const char* name) {
  FileHandle handle = host_->FreeHandle();
  if (handle == kNoHandle) return kNoHandle;
  HostFd file = host_->OpenExisting(name, currentDrive_);
  if (!file.Valid()) file = host_->OpenResource(name);
  if (!file.Valid()) return kNoHandle;
  OpenFile& slot = host_->files[size_t(handle - kFirstHandle)];
  slot.access = OpenFile::Access::Reading;
  slot.file = std::move(file);
  return handle;
}

size_t DosFiles::Read(FileHandle handle, void* buffer, size_t count) {
  OpenFile* slot = host_->Slot(handle);
  if (slot == nullptr || slot->access != OpenFile::Access::Reading || buffer == nullptr) return 0;
  return TransferAll(read, slot->file.Get(), static_cast<uint8_t*>(buffer), count);
}

size_t DosFiles::Write(FileHandle handle, const void* buffer, size_t count) {
  OpenFile* slot = host_->Slot(handle);
  if (slot == nullptr || slot->access != OpenFile::Access::Creating) return 0;
  if (count == 0) return 0;
  size_t allowed = count;
  if (diskSpace_ >= 0 && uint64_t(diskSpace_) < count) allowed = size_t(diskSpace_);
  size_t written = buffer != nullptr ? TransferAll(write, slot->Fd(),
                                                   static_cast<const uint8_t*>(buffer), allowed)
                                     : 0;
  if (diskSpace_ >= 0) diskSpace_ -= int64_t(written);
  if (written < count) slot->writeFailed = true;
  return written;
}

bool DosFiles::Seek(FileHandle handle, uint32_t offset) {
  OpenFile* slot = host_->Slot(handle);
  if (slot == nullptr || uint64_t(offset) > uint64_t(std::numeric_limits<off_t>::max())) {
    return false;
  }
  return lseek(slot->Fd(), off_t(offset), SEEK_SET) >= 0;
}

bool DosFiles::Close(FileHandle handle) {
  OpenFile* slot = host_->Slot(handle);
  if (slot == nullptr) return false;
  if (slot->access == OpenFile::Access::Creating) return host_->Finish(*slot);
  *slot = OpenFile{};
  return true;
}

uint8_t DosFiles::SelectDrive(uint8_t drive) {
  int highestMapped = -1;
  for (int d = 0; d < kDriveCount; ++d) {
    if (host_->Mapped(d)) highestMapped = d;
  }
  auto driveCount = uint8_t(highestMapped + 1);
  if (!host_->Mapped(drive)) return std::min(driveCount, drive);
  currentDrive_ = drive;
  return driveCount;
}

bool DosFiles::ChangeDirectory(const char* path) {
  auto parts = SplitPath(path, currentDrive_);
  if (!parts || !host_->Mapped(parts->drive)) return false;
  if (parts->components.empty() && !parts->fromRoot) return false;
  auto directory = host_->Walk(*parts, parts->components);
  if (!directory || !host_->HostFolder(parts->drive, *directory)) return false;
  size_t chars = 0;
  for (const DosName& name : *directory) chars += NameText(name.fcb).size() + 1;
  if (chars > kMaxDirectoryChars + 1) return false;
  host_->directories[size_t(parts->drive)] = std::move(*directory);
  return true;
}

bool DosFiles::CurrentDirectory(uint8_t drive, char (&path)[kDirectoryBytes]) const {
  int chosen = drive == 0 ? currentDrive_ : drive - 1;
  if (!host_->Mapped(chosen)) return false;
  std::string text;
  for (const DosName& name : host_->directories[size_t(chosen)]) {
    if (!text.empty()) text += '\\';
    text += NameText(name.fcb);
  }
  std::fill(std::begin(path), std::end(path), '\0');
  std::copy_n(text.begin(), std::min(text.size(), kMaxDirectoryChars), path);
  return true;
}

bool DosFiles::FindFirst(const char* pattern) {
  if (!host_->CollectMatches(pattern, currentDrive_)) return false;
  return FindNext();
}

bool DosFiles::FindNext() {
  if (host_->nextFound >= host_->found.size()) return false;
  const FoundFile& file = host_->found[host_->nextFound++];
  if (searchArea_ == nullptr) return true;
  std::fill(searchArea_, searchArea_ + kSearchAreaBytes, uint8_t(0));
  searchArea_[kAttributeOffset] = kArchiveAttribute;
  PutWord(searchArea_, kTimeOffset, file.time);
  PutWord(searchArea_, kDateOffset, file.date);
  PutWord(searchArea_, kSizeOffset, uint16_t(file.sizeBytes));
  PutWord(searchArea_, kSizeOffset + 2, uint16_t(file.sizeBytes >> 16));
  std::string name = NameText(file.fcb);
  std::copy(name.begin(), name.end(), searchArea_ + kSearchNameOffset);
  return true;
}

}  // namespace vellomir
