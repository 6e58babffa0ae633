#include "design/page_file.h"

#include <algorithm>

#include "design/design_name.h"
#include "page/page_code.h"
#include "design/status_rows.h"
#include "app/app.h"

namespace vellomir {
namespace {

const char* CurrentPageFileName(const DesignState& design) {
  return design.pageFileNames[design.currentPage % kMaxPages].data();
}

bool WriteAll(Platform& platform, FileHandle handle, const uint8_t* bytes, size_t count) {
  return platform.WriteFile(handle, bytes, count) == count;
}

// The header and the code, a chunk at a time.
bool WritePageFile(App& app, FileHandle handle) {
  DesignState& design = app.design;
  uint8_t* chunk = design.pageFileChunk.data();
  std::copy(design.author.begin(), design.author.end(), chunk);
  std::copy(design.title.begin(), design.title.end(), chunk + kAuthorChars);
  size_t used = kPageHeaderBytes;
  PageEncoder encoder;
  do {
    used += EncodePage(app.page, encoder, chunk + used, design.pageFileChunk.size() - used);
    if (!WriteAll(app.platform, handle, chunk, used)) return false;
    used = 0;
  } while (!encoder.Done());
  return true;
}

}  // namespace

void LoadPage(App& app) {
  DesignState& design = app.design;
  Platform& platform = app.platform;
  const FileHandle handle = platform.OpenFile(CurrentPageFileName(design));
  if (handle == kNoHandle) return;
  platform.ReadFile(handle, design.author.data(), design.author.size());
  platform.ReadFile(handle, design.title.data(), design.title.size());
  // Once the page is full the rest of the file cannot matter, however long it is.
  PageDecoder decoder;
  while (!decoder.PageFull()) {
    const size_t read =
        platform.ReadFile(handle, design.pageFileChunk.data(), design.pageFileChunk.size());
    if (read == 0) break;
    DecodePage(design.pageFileChunk.data(), read, decoder, app.page);
  }
  platform.CloseFile(handle);
  platform.MarkPageSaved();
  ResetView(app);
  design.fromDisk = true;
  ShowAuthor(app);
  ShowTitle(app);
  ShowPageDigits(app);
}

PageSave SavePage(App& app) {
  const char* fileName = CurrentPageFileName(app.design);
  DesignName name;
  std::copy_n(fileName, name.size(), name.begin());
  if (!IsValidDesignName(name)) return PageSave::DiskRefused;
  const FileHandle handle = app.platform.CreateFile(fileName);
  if (handle == kNoHandle) return PageSave::DiskRefused;
  const bool written = WritePageFile(app, handle);
  // Closing after a short write discards what was written and keeps the earlier file; the
  // close also fails when the new file could not be put in its place.
  const bool closed = app.platform.CloseFile(handle);
  if (!written || !closed) return PageSave::DiskRefused;
  app.platform.MarkPageSaved();
  return PageSave::Saved;
}

}  // namespace vellomir
