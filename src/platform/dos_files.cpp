#include "platform/dos_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <string_view>
#include <system_error>

#include "platform/dos_names.h"

namespace vellomir {

namespace fs = std::filesystem;

namespace {

constexpr int kHandleCount = 16;
constexpr FileHandle kFirstHandle = 5;  // DOS keeps 0..4 for its standard devices
constexpr size_t kMaxDirectoryChars = kDirectoryBytes - 1;
constexpr int kTemporaryNameAttempts = 32;
// fseek takes a long, which has 32 bits on some hosts.
constexpr uint64_t kMaxSeekOffset = uint64_t(std::numeric_limits<long>::max());

// The found-file fields of the search area.
constexpr int kAttributeOffset = 21;
constexpr int kTimeOffset = 22;
constexpr int kDateOffset = 24;
constexpr int kSizeOffset = 26;
constexpr uint8_t kArchiveAttribute = 0x20;  // what DOS reports for an ordinary written file
constexpr int kDosEpochYear = 1980;
constexpr int kDosLastYear = kDosEpochYear + 127;

enum class EntryKind { File, Directory, Any };

fs::path CanonicalFolder(const std::string& folder) {
  std::error_code error;
  fs::path path = fs::weakly_canonical(fs::absolute(folder, error), error);
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path;
}

// Whether `path`, with every link in it followed, lies within `root` (itself canonical).
bool IsInside(const fs::path& root, const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(path, error);
  if (error || root.empty()) return false;
  auto [rootEnd, pathEnd] =
      std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
  (void)pathEnd;
  return rootEnd == root.end();
}

bool HasKind(const fs::directory_entry& entry, EntryKind kind) {
  std::error_code error;
  switch (kind) {
    case EntryKind::File:
      return entry.is_regular_file(error);
    case EntryKind::Directory:
      return entry.is_directory(error);
    case EntryKind::Any:
      return true;
  }
  return false;
}

// The entry of `folder` that DOS would take for `name`: the one spelled exactly so, else the
// first in sorted order that differs only in case.
std::optional<fs::path> FindEntry(const fs::path& folder, const DosName& name, EntryKind kind) {
  std::error_code error;
  std::optional<std::string> best;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string hostName = it->path().filename().string();
    auto visible = VisibleName(hostName);
    if (!visible || visible->fcb != name.fcb || !HasKind(*it, kind)) continue;
    if (hostName == name.spelled) return it->path();
    if (!best || hostName < *best) best = hostName;
  }
  if (!best) return std::nullopt;
  return folder / *best;
}

void PutWord(uint8_t* area, int offset, uint16_t value) {
  area[offset] = uint8_t(value);
  area[offset + 1] = uint8_t(value >> 8);
}

// DOS's packed time (hours, minutes, seconds / 2) and date (years since 1980, month, day), in
// universal time; zero for times DOS cannot hold.
void DosTimeAndDate(fs::file_time_type written, uint16_t& time, uint16_t& date) {
  using namespace std::chrono;
  time = 0;
  date = 0;
  auto system = file_clock::to_sys(written);
  auto day = floor<days>(system);
  year_month_day calendar{day};
  int year = int(calendar.year());
  if (year < kDosEpochYear || year > kDosLastYear) return;
  hh_mm_ss clock{floor<seconds>(system - day)};
  date = uint16_t(((year - kDosEpochYear) << 9) | (unsigned(calendar.month()) << 5) |
                  unsigned(calendar.day()));
  time = uint16_t((clock.hours().count() << 11) | (clock.minutes().count() << 5) |
                  (clock.seconds().count() / 2));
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
  std::FILE* file = nullptr;
  bool writeFailed = false;
  fs::path target;     // the file a create replaces when it is closed
  fs::path temporary;  // where a create writes until then
};

struct FoundFile {
  std::array<char, kFcbChars> fcb{};
  std::string hostName;
  uint32_t sizeBytes = 0;
  uint16_t time = 0;
  uint16_t date = 0;
};

}  // namespace

struct DosFiles::Host {
  std::array<fs::path, kDriveCount> roots;  // canonical; empty for an unmapped drive
  std::array<std::vector<DosName>, kDriveCount> directories;  // each drive's current one
  fs::path resources;
  std::array<OpenFile, kHandleCount> files;
  std::vector<FoundFile> found;
  size_t nextFound = 0;
  std::mt19937 random{std::random_device{}()};

  bool Mapped(int drive) const {
    return drive >= 0 && drive < kDriveCount && !roots[size_t(drive)].empty();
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

  // The host folder of a DOS directory, when every step of it exists and it stays inside the
  // drive's folder.
  std::optional<fs::path> HostFolder(int drive, const std::vector<DosName>& directory) const {
    fs::path folder = roots[size_t(drive)];
    for (const DosName& name : directory) {
      auto entry = FindEntry(folder, name, EntryKind::Directory);
      if (!entry) return std::nullopt;
      folder = *entry;
    }
    if (!IsInside(roots[size_t(drive)], folder)) return std::nullopt;
    return folder;
  }

  // The folder named by all but the last component, and that component as a name.
  struct Placed {
    int drive = 0;
    fs::path folder;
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
    return Placed{parts->drive, *folder, parts->components.back()};
  }

  std::optional<fs::path> ExistingFile(const char* text, int currentDrive) const {
    auto placed = PlaceLast(text, currentDrive);
    if (!placed) return std::nullopt;
    auto name = ParseName(placed->last, Wildcards::Refused);
    if (!name) return std::nullopt;
    auto file = FindEntry(placed->folder, *name, EntryKind::File);
    if (!file || !IsInside(roots[size_t(placed->drive)], *file)) return std::nullopt;
    return file;
  }

  // A plain name (no drive, no folder) missing from the current directory is looked up among
  // the resources, as DOS's APPEND let a program find its data from anywhere.
  std::optional<fs::path> ResourceFile(const char* text) const {
    if (resources.empty() || text == nullptr) return std::nullopt;
    std::string_view plain(text, BoundedLength(text));
    if (plain.size() > kMaxNameBytes || plain.find_first_of("\\/:") != std::string_view::npos) {
      return std::nullopt;
    }
    auto name = ParseName(plain, Wildcards::Refused);
    if (!name) return std::nullopt;
    auto file = FindEntry(resources, *name, EntryKind::File);
    if (!file || !IsInside(resources, *file)) return std::nullopt;
    return file;
  }

  // Opens a new hidden file beside `target`, under a name DOS cannot see or open.
  std::FILE* OpenTemporary(const fs::path& folder, fs::path& temporary) {
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      char name[32];
      std::snprintf(name, sizeof name, ".vellomir-%06x.tmp", unsigned(random() & 0xFFFFFF));
      temporary = folder / name;
      std::FILE* file = std::fopen(temporary.string().c_str(), "wbx");
      if (file != nullptr) return file;
      std::error_code error;
      if (!fs::exists(temporary, error)) return nullptr;  // not a clash: the folder refuses
    }
    return nullptr;
  }

  void Discard(OpenFile& slot) {
    if (slot.file != nullptr) std::fclose(slot.file);
    if (slot.access == OpenFile::Access::Creating) {
      std::error_code error;
      fs::remove(slot.temporary, error);
    }
    slot = OpenFile{};
  }

  // Replaces the target with what was written, only when every write went through in full.
  bool Finish(OpenFile& slot) {
    bool complete = !slot.writeFailed;
    if (std::fclose(slot.file) != 0) complete = false;
    slot.file = nullptr;
    std::error_code error;
    if (complete) {
      auto status = fs::status(slot.target, error);
      if (!error && fs::is_regular_file(status)) {
        fs::permissions(slot.temporary, status.permissions(), error);
      }
      error.clear();
      fs::rename(slot.temporary, slot.target, error);
      complete = !error;
    }
    if (!complete) fs::remove(slot.temporary, error);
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
    const fs::path& root = roots[size_t(placed->drive)];
    std::error_code error;
    for (fs::directory_iterator it(placed->folder, error), end; !error && it != end;
         it.increment(error)) {
      std::string hostName = it->path().filename().string();
      auto name = VisibleName(hostName);
      std::error_code entryError;
      if (!name || !Matches(wanted->fcb, name->fcb) || !it->is_regular_file(entryError)) continue;
      if (it->is_symlink(entryError) && !IsInside(root, it->path())) continue;
      FoundFile file;
      file.fcb = name->fcb;
      file.hostName = hostName;
      uintmax_t size = it->file_size(entryError);
      file.sizeBytes =
          entryError ? 0
                     : uint32_t(std::min<uintmax_t>(size, std::numeric_limits<uint32_t>::max()));
      auto written = it->last_write_time(entryError);
      if (!entryError) DosTimeAndDate(written, file.time, file.date);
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
    if (!driveFolders[drive].empty()) host_->roots[drive] = CanonicalFolder(driveFolders[drive]);
  }
  if (!resourceFolder.empty()) host_->resources = CanonicalFolder(resourceFolder);
  if (startDrive < kDriveCount) currentDrive_ = startDrive;
}

DosFiles::~DosFiles() {
  for (OpenFile& slot : host_->files) {
    if (slot.access != OpenFile::Access::Closed) host_->Discard(slot);
  }
}

FileHandle DosFiles::Create(const char* name) {
  FileHandle handle = host_->FreeHandle();
  if (handle == kNoHandle) return kNoHandle;
  auto placed = host_->PlaceLast(name, currentDrive_);
  if (!placed) return kNoHandle;
  auto dosName = ParseName(placed->last, Wildcards::Refused);
  if (!dosName) return kNoHandle;
  fs::path target = placed->folder / dosName->spelled;
  std::error_code error;
  if (auto existing = FindEntry(placed->folder, *dosName, EntryKind::Any)) {
    // DOS refuses to empty a directory or a read-only file.
    auto status = fs::status(*existing, error);
    if (error || !fs::is_regular_file(status) ||
        (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
      return kNoHandle;
    }
    target = *existing;
  }
  if (!IsInside(host_->roots[size_t(placed->drive)], target)) return kNoHandle;
  OpenFile& slot = host_->files[size_t(handle - kFirstHandle)];
  slot.file = host_->OpenTemporary(placed->folder, slot.temporary);
  if (slot.file == nullptr) return kNoHandle;
  // Unbuffered, so that a full disk shows in the write that met it.
  std::setvbuf(slot.file, nullptr, _IONBF, 0);
  slot.access = OpenFile::Access::Creating;
  slot.target = target;
  return handle;
}

FileHandle DosFiles::Open(const char* name) {
  FileHandle handle = host_->FreeHandle();
  if (handle == kNoHandle) return kNoHandle;
  auto path = host_->ExistingFile(name, currentDrive_);
  if (!path) path = host_->ResourceFile(name);
  if (!path) return kNoHandle;
  std::FILE* file = std::fopen(path->string().c_str(), "rb");
  if (file == nullptr) return kNoHandle;
  OpenFile& slot = host_->files[size_t(handle - kFirstHandle)];
  slot.access = OpenFile::Access::Reading;
  slot.file = file;
  return handle;
}

size_t DosFiles::Read(FileHandle handle, void* buffer, size_t count) {
  OpenFile* slot = host_->Slot(handle);
  if (slot == nullptr || slot->access != OpenFile::Access::Reading || buffer == nullptr) return 0;
  return std::fread(buffer, 1, count, slot->file);
}

size_t DosFiles::Write(FileHandle handle, const void* buffer, size_t count) {
  OpenFile* slot = host_->Slot(handle);
  if (slot == nullptr || slot->access != OpenFile::Access::Creating) return 0;
  if (count == 0) return 0;
  size_t allowed = count;
  if (diskSpace_ >= 0 && uint64_t(diskSpace_) < count) allowed = size_t(diskSpace_);
  size_t written =
      (allowed > 0 && buffer != nullptr) ? std::fwrite(buffer, 1, allowed, slot->file) : 0;
  if (diskSpace_ >= 0) diskSpace_ -= int64_t(written);
  if (written < count) slot->writeFailed = true;
  return written;
}

bool DosFiles::Seek(FileHandle handle, uint32_t offset) {
  OpenFile* slot = host_->Slot(handle);
  if (slot == nullptr || uint64_t(offset) > kMaxSeekOffset) return false;
  return std::fseek(slot->file, long(offset), SEEK_SET) == 0;
}

bool DosFiles::Close(FileHandle handle) {
  OpenFile* slot = host_->Slot(handle);
  if (slot == nullptr) return false;
  if (slot->access == OpenFile::Access::Creating) return host_->Finish(*slot);
  host_->Discard(*slot);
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
