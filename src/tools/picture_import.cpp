#include "tools/picture_import.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/app.h"
#include "design/design_name.h"
#include "design/status_rows.h"
#include "shell/file_picker.h"
#include "shell/screen.h"
#include "shell/screen_layout.h"
#include "tools/macpaint.h"

namespace vellomir {
namespace {

// The picture file is read in blocks of 128 bytes, as a MacBinary file is laid out.
using Block = std::array<uint8_t, kMacPaintBlockBytes>;

void ShowDesign(App& app) {
  ShowDesignName(app);
  ShowAuthor(app);
  ShowTitle(app);
  ShowPageDigits(app);
}

void Warn(App& app, std::string_view warning) {
  WritePrompt(app.platform, kPromptRow1, warning, Bell::After);
  WritePrompt(app.platform, kPromptRow2, "Press any key to continue.");
  app.platform.ReadKey();
}

// A short read counts as failure, which suits the headers but not the rows, whose last piece may
// be less than a block.
bool ReadBlock(Platform& platform, FileHandle handle, Block& block) {
  return platform.ReadFile(handle, block.data(), block.size()) == block.size();
}

// The new design: named after the file, one page, titled and authored by its MacBinary
// header; a bare file has none, so its title is the file's name.
void NameDesignAfterPicture(App& app, const DesignName& name, const Block& first, bool bare) {
  DesignState& design = app.design;
  if (bare) {
    design.title = BlankField<kTitleChars>();
    std::copy(name.begin(), name.end(), design.title.begin());
    design.author = BlankField<kAuthorChars>();
  } else {
    design.title = MacBinaryTitle(first);
    design.author = MacBinaryAuthor(first);
  }
  GiveDesignName(design, name);
  design.currentPage = 0;
  design.lastPage = 0;
  design.fromDisk = false;
}

// From the first block on: the headers, then the rows into the cleared page.
PictureRead ReadPicture(App& app, FileHandle handle, const DesignName& name) {
  Platform& platform = app.platform;
  // A block cut short keeps zeros after what was read.
  Block block{};
  const size_t firstRead = platform.ReadFile(handle, block.data(), block.size());
  const bool bare = IsBareMacPaint(block.data(), firstRead);
  NameDesignAfterPicture(app, name, block, bare);
  if (firstRead < block.size()) return PictureRead::EndedEarly;
  for (size_t at = block.size(); at < MacPaintRowsOffset(bare); at += block.size()) {
    if (!ReadBlock(platform, handle, block)) return PictureRead::EndedEarly;
  }
  MacPaintDecoder decoder;
  while (!decoder.Done()) {
    const size_t read = platform.ReadFile(handle, block.data(), block.size());
    if (read == 0) break;
    DecodeMacPaintRows(block.data(), read, decoder, app.page);
  }
  return decoder.Done() ? PictureRead::Whole : PictureRead::EndedEarly;
}

}  // namespace

PictureRead ImportPicture(App& app, const char* fileName) {
  const FileHandle handle = app.platform.OpenFile(fileName);
  // Nothing has been touched yet, so a file that doesn't open leaves the design and page as they
  // were.
  if (handle == kNoHandle) return PictureRead::NotOpened;
  app.undo.designSwitched = true;
  app.page.Clear();
  ResetView(app);
  DesignName name;
  // Copies a fixed number of characters and doesn't stop at a zero, so fileName must hold at least
  // name.size() of them.
  std::copy_n(fileName, name.size(), name.begin());
  const PictureRead read = ReadPicture(app, handle, name);
  app.platform.CloseFile(handle);
  return read;
}

void ImportPictureShown(App& app, const char* fileName) {
  const PictureRead read = fileName ? ImportPicture(app, fileName) : PictureRead::Whole;
  ShowDesign(app);
  RefreshView(app, Refresh::Moved);
  if (read == PictureRead::NotOpened) {
    Warn(app, "The picture file couldn't be opened; nothing was changed.");
  } else if (read == PictureRead::EndedEarly) {
    Warn(app, "The picture file ended early; the picture is incomplete.");
  }
}

void PictureImportCommand(App& app) {
  BlankPrompt(app.platform, kPromptRow1);
  char pattern[kPatternBytes] = "????????.";
  std::copy(app.settings.loadPageExtension.begin(), app.settings.loadPageExtension.end(),
            pattern + 9);
  const bool chosen = PickFile(app.platform, app.shell, pattern) == Pick::Chosen;
  ImportPictureShown(app, chosen ? pattern : nullptr);
}

}  // namespace vellomir
