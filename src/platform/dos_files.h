// The DOS file layer over host folders: drives mapped to folders, a current directory per
// drive, handles, and find-first/next with the 43-byte search area.
//
// Names and paths are DOS's: 8.3 names in any case, blanks before the dot ignored
// ("title   .scr" is TITLE.SCR), components separated by '\' (or '/'), an optional "L:" in
// front. Nothing typed reaches outside a drive's folder: ".." above the root, host-absolute
// paths, NUL bytes, device names (CON, PRN, NUL, AUX, COMn, LPTn), characters DOS does not
// allow and links leading out of the folder all fail as a name that does not exist would.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vellomir {

constexpr int kDriveCount = 26;
constexpr int kDirectoryBytes = 65;  // 64 characters and the terminating zero
constexpr int kSearchAreaBytes = 43;
constexpr int kSearchNameOffset = 30;  // the found name: 13 bytes, zero-ended, "NAME.EXT"

using FileHandle = int;
constexpr FileHandle kNoHandle = -1;

class DosFiles {
 public:
  DosFiles(const std::array<std::string, kDriveCount>& driveFolders, uint8_t startDrive,
           const std::string& resourceFolder);
  ~DosFiles();
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  FileHandle Create(const char* name);
  FileHandle Open(const char* name);
  size_t Read(FileHandle handle, void* buffer, size_t count);
  size_t Write(FileHandle handle, const void* buffer, size_t count);
  bool Seek(FileHandle handle, uint32_t offset);
  bool Close(FileHandle handle);

  uint8_t SelectDrive(uint8_t drive);
  uint8_t CurrentDrive() const { return currentDrive_; }
  bool ChangeDirectory(const char* path);
  bool CurrentDirectory(uint8_t drive, char (&path)[kDirectoryBytes]) const;

  void SetSearchArea(uint8_t* area) { searchArea_ = area; }
  bool FindFirst(const char* pattern);
  bool FindNext();

  // Writes fall short once this many more bytes have been written in all; negative: no limit.
  void SetDiskSpace(int64_t bytesFree) { diskSpace_ = bytesFree; }

 private:
  // The host side (folders, open files, the last search) stays out of this header, so that
  // the program, which includes it through platform.h, sees no host types.
  struct Host;
  std::unique_ptr<Host> host_;
  uint8_t currentDrive_ = 2;
  uint8_t* searchArea_ = nullptr;
  int64_t diskSpace_ = -1;
};

}  // namespace vellomir
