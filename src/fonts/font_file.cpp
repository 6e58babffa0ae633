/*
 * Moves fonts between files and the active font's buffer. The plain read takes whatever the file
 * holds; the checked read first proves that the sizes are in range and the file long enough for
 * them, and fills the buffer only then. Saving takes both the file name and the byte count from
 * the active font itself.
 */
#include "fonts/font_file.h"

#include <array>

#include "fonts/font_layout.h"
#include "platform/platform.h"

namespace vellomir {

FontRead ReadFontFile(Platform& platform, const char* name, ActiveFont& font) {
  const FileHandle handle = platform.OpenFile(name);
  if (handle == kNoHandle) return FontRead::NotOpened;
  platform.ReadFile(handle, font.buffer.data(), font.buffer.size());
  platform.CloseFile(handle);
  return FontRead::Loaded;
}

namespace {

// Looks at the head and the length without touching the font buffer.
FontLoad CheckFontFile(Platform& platform, FileHandle handle) {
  std::array<uint8_t, kFontHeaderBytes> head{};
  if (platform.ReadFile(handle, head.data(), head.size()) != head.size()) return FontLoad::NoHead;
  const FontView view(head.data());
  if (!view.HasCellSizes()) return FontLoad::BadSizes;
  uint8_t lastByte = 0;
  // Reading the last byte the sizes call for proves the length without reading the glyphs: vSize 8
  // needs 3,902 bytes, so offset 3,901 must give one.
  const uint32_t lastOffset = static_cast<uint32_t>(FontFileBytes(view.VSize()) - 1);
  if (!platform.SeekFile(handle, lastOffset) || platform.ReadFile(handle, &lastByte, 1) != 1) {
    return FontLoad::TooShort;
  }
  // The check has left the position behind the last glyph, and LoadFontFile reads on through the
  // same handle, so it must go back to the head.
  return platform.SeekFile(handle, 0) ? FontLoad::Loaded : FontLoad::TooShort;
}

}  // namespace

FontLoad LoadFontFile(Platform& platform, const char* name, ActiveFont& font) {
  const FileHandle handle = platform.OpenFile(name);
  if (handle == kNoHandle) return FontLoad::NotOpened;
  const FontLoad checked = CheckFontFile(platform, handle);
  if (checked == FontLoad::Loaded) {
    platform.ReadFile(handle, font.buffer.data(), font.buffer.size());
  }
  platform.CloseFile(handle);
  return checked;
}

bool WriteFontFile(Platform& platform, const ActiveFont& font) {
  const FileHandle handle = platform.CreateFile(font.name.data());
  if (handle == kNoHandle) return false;
  const size_t bytes = static_cast<size_t>(FontFileBytes(FontView(font.buffer.data()).VSize()));
  const size_t written = platform.WriteFile(handle, font.buffer.data(), bytes);
  // Closing after a short write keeps the file that was there before, and says so.
  const bool closed = platform.CloseFile(handle);
  return closed && written == bytes;
}

}  // namespace vellomir
