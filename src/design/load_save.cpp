#include "design/load_save.h"

#include <algorithm>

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
  return PageSave::Saved;
}

}  // namespace vellomir
