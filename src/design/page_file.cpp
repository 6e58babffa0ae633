/*
 * Moves one page between app.page and its file, with the author and title in front of the page
 * code. Loading reads the file into design.pageFileBytes, checks that the code covers the page and
 * only then decodes it. Saving builds the whole file in that same buffer before a single write.
 * The buffer's contents therefore last only until the next load or save.
 */
#include "design/page_file.h"

#include <algorithm>

#include "app/app.h"
#include "design/design_name.h"
#include "page/page_code.h"
#include "design/status_rows.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

constexpr char kRefusedLoadWarning[] = "That page file is damaged; it was not loaded.";
constexpr char kAcknowledge[] = "Press any key to continue.";

const char* CurrentPageFileName(const DesignState& design) {
  // The remainder keeps the index below kMaxPages.
  return design.pageFileNames[design.currentPage % kMaxPages].data();
}

// Whether `code` reaches the page's last byte, walked record by record without storing.
bool CodeFillsPage(const uint8_t* code, size_t codeBytes) {
  size_t at = 0;
  int64_t pageBytesCoded = 0;
  while (pageBytesCoded < kPageBytes) {
    if (at == codeBytes) return false;
    if (code[at] != 0) {
      ++pageBytesCoded;
      ++at;
      continue;
    }
    // A zero byte needs its two count bytes; a record cut off by the end of the file is refused.
    if (codeBytes - at < size_t(kRunRecordBytes)) return false;
    const int count = code[at + 1] | code[at + 2] << 8;
    // The count is stored low byte first, and 0 stands for 65,536. A blank page is 0,00h,00h
    // (65,536) and 0,00h,FEh (65,024). A run may overshoot the page here, since DecodePage cuts it
    // at the page's end.
    pageBytesCoded += count == 0 ? kPageCodeStretchBytes : count;
    at += kRunRecordBytes;
  }
  return true;
}

}  // namespace

const char* PageFileFaultText(PageFileFault fault) {
  switch (fault) {
    case PageFileFault::None:
      return "";
    case PageFileFault::ShorterThanHeader:
      return "not a page file (shorter than its 85-byte header)";
    case PageFileFault::CodeEndsEarly:
      return "the page file ends before the page does";
  }
  // Reached only by a value outside the enumerators.
  return "";
}

PageFileFault ReadPageFile(const uint8_t* bytes, size_t sizeBytes,
                           std::array<char, kAuthorChars>& author,
                           std::array<char, kTitleChars>& title, PageBuffer& page) {
  // Tested before the subtraction below, which would wrap round for a shorter file.
  if (sizeBytes < size_t(kPageHeaderBytes)) return PageFileFault::ShorterThanHeader;
  const uint8_t* code = bytes + kPageHeaderBytes;
  const size_t codeBytes = sizeBytes - kPageHeaderBytes;
  // Checked before the first copy, so that a refusal leaves the outputs untouched. It also means
  // that DecodePage overwrites every page byte, and the page needs no clearing first.
  if (!CodeFillsPage(code, codeBytes)) return PageFileFault::CodeEndsEarly;
  std::copy_n(bytes, kAuthorChars, author.begin());
  std::copy_n(bytes + kAuthorChars, kTitleChars, title.begin());
  PageDecoder decoder;
  DecodePage(code, codeBytes, decoder, page);
  return PageFileFault::None;
}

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
    // Waits so that the warning can be read before other prompts replace it.
    platform.ReadKey();
    return;
  }
  platform.MarkPageSaved();
  // The redraw is left to the caller, as GoToPage does it.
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
  // Checked before CreateFile, so a bad name never reaches the disk.
  if (!IsValidDesignName(name)) return PageSave::DiskRefused;
  const FileHandle handle = app.platform.CreateFile(fileName);
  if (handle == kNoHandle) return PageSave::DiskRefused;
  uint8_t* file = design.pageFileBytes.data();
  std::copy(design.author.begin(), design.author.end(), file);
  std::copy(design.title.begin(), design.title.end(), file + kAuthorChars);
  size_t used = kPageHeaderBytes;
  PageEncoder encoder;
  // The buffer must hold the header and the longest code: with no room left EncodePage makes no
  // progress and this loop would not end. A blank page takes one call, 85 + 6 = 91 bytes.
  while (!encoder.Done()) {
    used += EncodePage(app.page, encoder, file + used, design.pageFileBytes.size() - used);
  }
  const bool written = app.platform.WriteFile(handle, file, used) == used;
  // Closing after a short write discards what was written and keeps the earlier file; the
  // close also fails when the new file could not be put in its place.
  const bool closed = app.platform.CloseFile(handle);
  if (!written || !closed) return PageSave::DiskRefused;
  // Marked only after the close succeeded, as until then the new file may not be in place.
  app.platform.MarkPageSaved();
  return PageSave::Saved;
}

}  // namespace vellomir
