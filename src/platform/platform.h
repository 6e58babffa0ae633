// The PC the program runs on: the CGA's video memory with the BIOS text services, the keyboard,
// the DOS file layer over host folders, the delay and printer port 0. This header is the
// program's only way out to the machine; every host drives the same implementation through the
// interfaces of host_interfaces.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/host_interfaces.h"
#include "platform/video.h"
#include "platform/work_state.h"

namespace vellomir {

struct PlatformConfig {
  // Host folder of each drive A: (0) to Z: (25); an empty string leaves the drive unmapped.
  std::array<std::string, kDriveCount> driveFolders{};
  uint8_t startDrive = 2;  // C:
  // Where a read-only open looks when the name is not in the current directory (as DOS's
  // APPEND did for the program's data files). Empty: nowhere else.
  std::string resourceFolder;
  int64_t delayUnitMicros = 0;
  uint16_t equipmentWord = 0x0020;  // started in 80 x 25 colour text
  uint8_t dosMajorVersion = 3;
  // A file of the start directory to open once the program has started ("party.pg1"), as
  // the file manager asks; empty: none.
  std::string startFile;
};

struct Hosts {
  KeySource& keys;
  Display& display;
  Clock& clock;
  PrinterSink& printer;
};

// Whether `name`, blanks at its end left out, is a name the file layer takes for a file of the
// current directory without an extension. A check of the spelling alone; no file is looked at.
// "DOG     " is one; "A B", "A*", "A.B", "C:X", "CON", "lpt1" and blanks alone are not.
bool IsDosBaseName(std::string_view name);

// Whether the file layer shows a host file of this name, as it is spelled, as a DOS 8.3 name:
// "party.pg1" and "DOG.MAC" are shown; "My party.pg1", "dog.pntg" and "a/b" are not.
bool IsDosFileName(std::string_view hostName);

class Platform {
 public:
  Platform(const PlatformConfig& config, const Hosts& hosts);
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // --- Video (layout: line y at 8,192 x (y mod 2) + 80 x (y / 2); bit 7 the leftmost dot) ---
  uint8_t* VideoMemory() { return video_.Memory(); }
  const uint8_t* VideoMemory() const { return video_.Memory(); }
  // BIOS 10h/00h: 6 = 640 x 200 two colours, 3 = 80 x 25 text. Either clears the screen; text
  // is drawn in the same 8 x 8 cells in both.
  void SetVideoMode(uint8_t mode) { video_.SetMode(mode); }
  uint8_t VideoMode() const { return video_.Mode(); }
  void SetCursor(uint8_t row, uint8_t column) { video_.SetCursor(row, column); }
  CursorPosition ReadCursor() const { return video_.Cursor(); }
  // DOS 02h: draws the character at the cursor and advances; 7 rings the bell, 8 moves left
  // without erasing, 13 and 10 return and feed.
  // The bell takes no place: it is counted (BellsRung) and passed to Display::Bell.
  void WriteCharacter(uint8_t character);
  // DOS 09h: the characters up to (not including) the first '$'.
  // A zero byte also ends the text, so a string without its '$' is never read past its end.
  void WriteString(const char* dollarTerminated);
  // BIOS 10h/06h and 07h on text cells: count 1 moves the window's rows up (down) one row and
  // blanks the freed row; count 0 blanks the window.
  void ScrollWindowUp(TextWindow window, uint8_t count) { video_.ScrollUp(window, count); }
  void ScrollWindowDown(TextWindow window, uint8_t count) { video_.ScrollDown(window, count); }
  uint16_t EquipmentWord() const { return config_.equipmentWord; }     // BIOS 11h
  uint8_t DosMajorVersion() const { return config_.dosMajorVersion; }  // DOS 30h
  // The file the host was asked to open at the start (PlatformConfig::startFile).
  const std::string& StartFile() const { return config_.startFile; }

  // --- Keyboard ---
  // BIOS 16h/00h: waits for a key, presenting the screen before each wait. A host that ends
  // the program meanwhile throws HostStop out of here.
  Key ReadKey();
  bool KeyReady();   // BIOS 16h/01h, DOS 0Bh: never waits, never makes a script type
  void FlushKeys();  // DOS 0Ch: discards the type-ahead
  // Waits up to `units` delay units for a key (a script types its next key here as on a
  // blocking read); true when a key is ready. The key stays in the type-ahead. The screen is
  // presented before the wait; the wait does not count as a delay.
  bool WaitForKey(uint32_t units);

  // --- Delay: one unit lasts PlatformConfig::delayUnitMicros ---
  // Pauses add up against a running deadline, so 65,535 pauses of one 45 us unit last about
  // 2.95 s in all, as one pause of 65,535 units does; the host clock sleeps only once more
  // than about 1 ms is owed. While it sleeps the host pumps its events and the screen is
  // presented at most once per display refresh (~16 ms), so a picture drawn slowly is seen
  // growing. With a unit of 0 us a pause only counts its units.
  void Delay(uint32_t units);

  // --- DOS files (names are DOS names: 8.3, any case, blanks before the dot ignored) ---
  FileHandle CreateFile(const char* name) { return files_.Create(name); }  // 3Ch
  FileHandle OpenFile(const char* name) { return files_.Open(name); }      // 3Dh, read-only
  size_t ReadFile(FileHandle handle, void* buffer, size_t count) {         // 3Fh
    return files_.Read(handle, buffer, count);
  }
  // 40h: fewer bytes written than asked means the disk is full.
  size_t WriteFile(FileHandle handle, const void* buffer, size_t count) {
    return files_.Write(handle, buffer, count);
  }
  bool SeekFile(FileHandle handle, uint32_t offset) { return files_.Seek(handle, offset); }
  // 3Eh. A file made by CreateFile replaces the named file only now, and only when every write
  // to it succeeded; otherwise the file that was there before stays as it was and the result
  // is false (as it is for a handle that is not open).
  bool CloseFile(FileHandle handle) { return files_.Close(handle); }
  // 0Eh: returns the number of drives; the result is above `drive` exactly when the drive is
  // mapped and is now current, so an unmapped drive is refused by the usual comparison.
  uint8_t SelectDrive(uint8_t drive) { return files_.SelectDrive(drive); }
  uint8_t CurrentDrive() const { return files_.CurrentDrive(); }                   // 19h, 0 = A
  bool ChangeDirectory(const char* path) { return files_.ChangeDirectory(path); }  // 3Bh
  // 47h: drive 0 = current, 1 = A. Up to 64 characters, zero-ended, without the drive and the
  // leading backslash; empty at the root. False for a drive that is not mapped.
  bool CurrentDirectory(uint8_t drive, char (&path)[kDirectoryBytes]) const {
    return files_.CurrentDirectory(drive, path);
  }
  void SetSearchArea(uint8_t* area) { files_.SetSearchArea(area); }          // 1Ah, 43 bytes
  bool FindFirst(const char* pattern) { return files_.FindFirst(pattern); }  // 4Eh
  bool FindNext() { return files_.FindNext(); }                              // 4Fh

  // --- Printer port 0 (BIOS 17h); both return the status byte ---
  uint8_t PrinterInitialise();
  uint8_t PrinterSend(uint8_t byte);
  // Many bytes in one call, as many PrinterSend calls would send them: up to the first one
  // refused (PrinterSink::SendBlock).
  PrinterTaken PrinterSendBlock(const uint8_t* bytes, size_t count);
  // The print job is over: the printer ends the job (PrinterSink::CloseJob) and says what went
  // wrong in delivering it; empty when nothing did.
  std::string PrinterCloseJob();

  // --- What the host may tell the user about the work (work_state.h) ---
  // The work in a few words, "DOG page 1 of 2"; the host is told at once.
  void NameWork(std::string_view name);
  // What was just done, "wrote C:\DOG.pg1", for the host to show a moment; told at once.
  void NoteWork(std::string_view note);
  // The page the user edits (counted as saved as it is now), and each time it matches its file.
  void WatchPage(const uint8_t* bytes, size_t count) { work_.WatchPage(bytes, count); }
  void MarkPageSaved() { work_.MarkPageSaved(); }
  const WorkState& Work() const { return work_; }

  // --- For tests and hosts ---
  uint64_t BellsRung() const { return bellsRung_; }
  uint64_t DelayUnitsElapsed() const { return delayUnitsElapsed_; }
  // Writes fall short once this many more bytes have been written (a full disk); negative
  // lifts the limit.
  void SetDiskSpaceForTesting(int64_t bytesFree) { files_.SetDiskSpace(bytesFree); }
  // Starts the shown picture afresh (the window calls this when it must redraw).
  void Present() { hosts_.display.Present(video_.Memory()); }

 private:
  void Pump();
  // The printer may end its job; what became of it goes to the host.
  void PrinterIdle();
  void TakePrinterReport();
  void Sleep(int64_t micros);

  PlatformConfig config_;
  Hosts hosts_;
  Video video_;
  DosFiles files_;
  TypeAhead typeAhead_;
  WorkState work_;
  uint64_t bellsRung_ = 0;
  uint64_t delayUnitsElapsed_ = 0;
  int64_t sleepDeadlineMicros_ = 0;  // pauses add up here, so many short ones keep their sum
  int64_t lastPresentMicros_ = 0;    // when a pause last showed the screen
};

}  // namespace vellomir
