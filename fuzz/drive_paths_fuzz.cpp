// The drive layer's names and paths: lines of the input are operations on the file layer
// (O open, C create and write, D change directory, F find first and next, S select a drive,
// P parse the name alone), the rest of a line their name. Around the drives lie folders and
// links that lead out; nothing may be opened, found, created or changed there. Only the
// resource folder, which read-only opens may fall back to, is read outside the drives.
//
//   box/drive      C:  INSIDE.TXT, SUB/INNER.TXT, links IN -> SUB, OUT -> ../outside,
//                      ABS -> box/outside, FILE.TXT -> ../outside/SECRET.TXT
//   box/second     D:  SECOND.TXT
//   box/outside        SECRET.TXT      box/SECRET.TXT      box/resources: RES.TXT
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/dos_files.h"
#include "platform/dos_names.h"

using namespace vellomir;
namespace fs = std::filesystem;

namespace {

constexpr char kInside[] = "INSIDE";
constexpr char kOutside[] = "OUTSIDE";
constexpr char kSecretName[] = "SECRET.TXT";  // only outside the drives
constexpr int kMostFound = 64;

void Write(const fs::path& path, const char* text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Box {
 public:
  Box() {
    std::string pattern = (fs::temp_directory_path() / "vellomir-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    root = pattern;
    for (const char* folder : {"drive/SUB", "second", "outside", "resources"}) {
      fs::create_directories(root / folder);
    }
    Write(root / "drive/INSIDE.TXT", kInside);
    Write(root / "drive/SUB/INNER.TXT", kInside);
    Write(root / "second/SECOND.TXT", kInside);
    Write(root / "outside" / kSecretName, kOutside);
    Write(root / kSecretName, kOutside);
    Write(root / "resources/RES.TXT", "RESOURCE");
    fs::create_directory_symlink("SUB", root / "drive/IN");
    fs::create_directory_symlink("../outside", root / "drive/OUT");
    fs::create_directory_symlink(root / "outside", root / "drive/ABS");
    fs::create_symlink(fs::path("../outside") / kSecretName, root / "drive/FILE.TXT");
    outsideBefore = OutsideFiles();
    drivesBefore = DriveEntries();
  }
  ~Box() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // Every entry outside the drive folders, with the contents of the files.
  std::set<std::string> OutsideFiles() const {
    std::set<std::string> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
      const fs::path relative = fs::relative(it->path(), root);
      const std::string top = relative.begin()->string();
      if (top == "drive" || top == "second") {
        if (relative == top) it.disable_recursion_pending();
        continue;
      }
      files.insert(relative.string() + "=" + (it->is_regular_file() ? Read(it->path()) : ""));
    }
    return files;
  }
  std::set<fs::path> DriveEntries() const {
    std::set<fs::path> entries;
    for (const char* drive : {"drive", "second"}) {
      for (auto it = fs::recursive_directory_iterator(root / drive); it != fs::end(it); ++it) {
        entries.insert(it->path());
      }
    }
    return entries;
  }
  // Takes away what the last input made on the drives.
  void Restore() const {
    for (const fs::path& entry : DriveEntries()) {
      if (!drivesBefore.count(entry)) fs::remove_all(entry);
    }
    Write(root / "drive/INSIDE.TXT", kInside);
    Write(root / "drive/SUB/INNER.TXT", kInside);
    Write(root / "second/SECOND.TXT", kInside);
  }

  fs::path root;
  std::set<std::string> outsideBefore;
  std::set<fs::path> drivesBefore;
};

const Box& TheBox() {
  static const Box box;
  return box;
}

void CheckName(const std::string& text, Wildcards wildcards) {
  const std::optional<DosName> name = ParseName(text, wildcards);
  if (!name) return;
  for (char c : name->fcb) {
    if (c == '/' || c == '\\' || c == ':' || c == '.' || c == '\0' || (c >= 'a' && c <= 'z')) {
      std::abort();
    }
  }
  if (name->spelled.find_first_of("/\\:") != std::string::npos) std::abort();
}

void Run(DosFiles& files, char operation, const std::string& name) {
  switch (operation) {
    case 'O': {
      const FileHandle handle = files.Open(name.c_str());
      if (handle == kNoHandle) return;
      char bytes[16] = {};
      files.Read(handle, bytes, sizeof bytes - 1);
      files.Close(handle);
      if (std::strncmp(bytes, kOutside, std::strlen(kOutside)) == 0) std::abort();
      return;
    }
    case 'C': {
      const FileHandle handle = files.Create(name.c_str());
      if (handle == kNoHandle) return;
      files.Write(handle, "FUZZ", 4);
      files.Close(handle);
      return;
    }
    case 'D': {
      if (!files.ChangeDirectory(name.c_str())) return;
      char path[kDirectoryBytes];
      if (!files.CurrentDirectory(0, path) || std::memchr(path, 0, sizeof path) == nullptr) {
        std::abort();
      }
      Run(files, 'O', kSecretName);
      return;
    }
    case 'F': {
      std::array<uint8_t, kSearchAreaBytes> area{};
      files.SetSearchArea(area.data());
      bool found = files.FindFirst(name.c_str());
      for (int i = 0; found && i < kMostFound; ++i, found = files.FindNext()) {
        const char* foundName = reinterpret_cast<const char*>(area.data() + kSearchNameOffset);
        if (std::memchr(foundName, 0, kSearchAreaBytes - kSearchNameOffset) == nullptr ||
            std::strcmp(foundName, kSecretName) == 0) {
          std::abort();
        }
      }
      files.SetSearchArea(nullptr);
      return;
    }
    case 'S':
      files.SelectDrive(name.empty() ? 0 : static_cast<uint8_t>(name[0]));
      return;
    case 'P':
      CheckName(name, Wildcards::Refused);
      CheckName(name, Wildcards::Allowed);
      return;
    default:
      return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Box& box = TheBox();
  {
    std::array<std::string, kDriveCount> drives{};
    drives[2] = (box.root / "drive").string();
    drives[3] = (box.root / "second").string();
    DosFiles files(drives, 2, (box.root / "resources").string());
    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      Run(files, text[start], text.substr(start + 1, end - start - 1));
      start = end + 1;
    }
  }
  if (box.OutsideFiles() != box.outsideBefore) std::abort();  // something changed outside
  box.Restore();
  return 0;
}
