#include "design/load_save.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/app.h"
#include "design/design_name.h"
#include "design/status_rows.h"
#include "page/page_file.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

constexpr char kRefusedLoadWarning[] = "That page file is damaged; it was not loaded.";
constexpr char kAcknowledge[] = "Press any key to continue.";

const char* CurrentPageFileName(const DesignState& design) {
  return design.pageFileNames[design.currentPage % kMaxPages].data();
}

// Tells the host which file a save wrote, as DOS would spell its path: "wrote C:\WORK\DOG.pg1".
void NoteFileWritten(Platform& platform, const char* fileName) {
  constexpr std::string_view kWrote = "wrote ";
  std::array<char, kWrote.size() + 3 + kDirectoryBytes + kPageFileNameBytes> note{};
  size_t length = 0;
  const auto add = [&](char c) {
    if (length < note.size()) note[length++] = c;
  };
  for (char c : kWrote) add(c);
  add(char('A' + platform.CurrentDrive()));
  add(':');
  add('\\');
  char directory[kDirectoryBytes] = {};
  if (platform.CurrentDirectory(0, directory) && directory[0] != 0) {
    for (size_t i = 0; i + 1 < sizeof directory && directory[i] != 0; ++i) add(directory[i]);
    add('\\');
  }
  // The blanks that pad the base name are not part of the name on disk.
  for (size_t i = 0; i < size_t(kPageFileNameBytes) && fileName[i] != 0; ++i) {
    if (fileName[i] != ' ') add(fileName[i]);
  }
  platform.NoteWork({note.data(), length});
}

}  // namespace

void LoadPage(App& app) {
  DesignState& design = app.design;
  Platform& platform = app.platform;
  const FileHandle handle = platform.OpenFile(CurrentPageFileName(design));
  if (handle == kNoHandle) return;
  // Past kPageFileMostBytes the page is full, however long the file is.
  const size_t read =
      platform.ReadFile(handle, design.pageFileBytes.data(), design.pageFileBytes.size());
  platform.CloseFile(handle);
  if (ReadPageFile(design.pageFileBytes.data(), read, design.author, design.title, app.page) !=
      PageFileFault::None) {
    WritePrompt(platform, kPromptRow1, kRefusedLoadWarning, Bell::After);
    WritePrompt(platform, kPromptRow2, kAcknowledge);
    platform.ReadKey();
    return;
  }
  platform.MarkPageSaved();
  ResetView(app);
  design.fromDisk = true;
  ShowAuthor(app);
  ShowTitle(app);
  ShowPageDigits(app);
}

PageSave SavePage(App& app) {
  DesignState& design = app.design;
  const char* fileName = CurrentPageFileName(design);
  DesignName name;
  std::copy_n(fileName, name.size(), name.begin());
  if (!IsValidDesignName(name)) return PageSave::DiskRefused;
  const FileHandle handle = app.platform.CreateFile(fileName);
  if (handle == kNoHandle) return PageSave::DiskRefused;
  uint8_t* file = design.pageFileBytes.data();
  const size_t used = WritePageFile(design.author, design.title, app.page, file);
  const bool written = app.platform.WriteFile(handle, file, used) == used;
  // Closing after a short write discards what was written and keeps the earlier file; the
  // close also fails when the new file could not be put in its place.
  const bool closed = app.platform.CloseFile(handle);
  if (!written || !closed) return PageSave::DiskRefused;
  app.platform.MarkPageSaved();
  NoteFileWritten(app.platform, fileName);
  return PageSave::Saved;
}

}  // namespace vellomir
