/*
 * Replaces the current design with a one-page design made from a picture file. The command asks
 * for a file, ImportPicture opens it and clears the page, and ReadPicture names the design, skips
 * the headers and feeds the rows to the decoder block by block. The result travels back as a
 * PictureRead, and the screen is redrawn before a warning is shown, so the user sees what was
 * loaded. A picture that ends early stays on the page as far as it was decoded.
 */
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
constexpr int kPaintHeaderBlocks = kMacPaintHeaderBytes / kMacPaintBlockBytes;  // 4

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

// The new design: named after the file, one page, titled and authored as the file says.
void NameDesignAfterPicture(App& app, const DesignName& name, const Block& first, bool wrapped) {
  DesignState& design = app.design;
  if (wrapped) {
    design.title = MacBinaryTitle(first);
    design.author = MacBinaryAuthor(first);
  } else {
    // The fields are blanked first because the file name is shorter than the title.
    design.title = BlankField<kTitleChars>();
    std::copy(name.begin(), name.end(), design.title.begin());
    design.author = BlankField<kAuthorChars>();
  }
  GiveDesignName(design, name);
  design.currentPage = 0;
  design.lastPage = 0;
  design.fromDisk = false;
}

// From the first block on: the headers, then the rows into the cleared page.
PictureRead ReadPicture(App& app, FileHandle handle, const DesignName& name) {
  Platform& platform = app.platform;
  Block block{};
  const bool firstWhole = ReadBlock(platform, handle, block);
  // A bare MacPaint file's first block is the first of its own header's four.
  const bool wrapped = firstWhole && IsMacBinaryHeader(block);
  // Happens even when the first block is short, since the page is already cleared; the title then
  // comes from the file name.
  NameDesignAfterPicture(app, name, block, wrapped);
  if (!firstWhole) return PictureRead::EndedEarly;
  // A wrapped file has used only its MacBinary block, so four more are read and the rows start at
  // byte 640. A bare file has used one of the four, so three are read and they start at 512.
  for (int skipped = wrapped ? 0 : 1; skipped < kPaintHeaderBlocks; ++skipped) {
    if (!ReadBlock(platform, handle, block)) return PictureRead::EndedEarly;
  }
  MacPaintDecoder decoder;
  while (!decoder.Done()) {
    const size_t read = platform.ReadFile(handle, block.data(), block.size());
    if (read == 0) break;
    // Runs cut by a block's end go on in the next through the decoder. The returned count can be
    // ignored: bytes are left over only once the last row is done, and then the loop ends.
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

void PictureImportCommand(App& app) {
  BlankPrompt(app.platform, kPromptRow1);
  // The eight question marks and the dot fill places 0 to 8, so the extension goes in at 9. After
  // the pick the same buffer is used as the file name.
  char pattern[kPatternBytes] = "????????.";
  std::copy(app.settings.loadPageExtension.begin(), app.settings.loadPageExtension.end(),
            pattern + 9);
  const bool chosen = PickFile(app.platform, app.shell, pattern) == Pick::Chosen;
  // A cancelled pick counts as Whole, so no warning follows and the unchanged design is simply
  // redrawn.
  const PictureRead read = chosen ? ImportPicture(app, pattern) : PictureRead::Whole;
  ShowDesign(app);
  RefreshView(app, Refresh::Moved);
  if (read == PictureRead::NotOpened) {
    Warn(app, "The picture file couldn't be opened; nothing was changed.");
  } else if (read == PictureRead::EndedEarly) {
    Warn(app, "The picture file ended early; the picture is incomplete.");
  }
}

}  // namespace vellomir
