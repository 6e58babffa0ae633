#include "fonts/font_file.h"

#include "platform/platform.h"

namespace vellomir {

FontRead ReadFontFile(Platform& platform, const char* name, ActiveFont& font) {
  const FileHandle handle = platform.OpenFile(name);
  if (handle == kNoHandle) return FontRead::NotOpened;
  platform.ReadFile(handle, font.buffer.data(), font.buffer.size());
  platform.CloseFile(handle);
  return FontRead::Loaded;
}

}  // namespace vellomir
