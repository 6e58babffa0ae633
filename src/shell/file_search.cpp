#include "shell/file_search.h"

#include <algorithm>

#include "shell/app.h"
#include "shell/text_field.h"

namespace vellomir {

constexpr int kFoundNameBytes = kSearchAreaBytes - kSearchNameOffset;  // 13, zero-ended

bool FindFirstFile(App& app, const char* pattern) {
  app.platform.SetSearchArea(app.shell.searchArea.data());
  return app.platform.FindFirst(pattern);
}

bool FindNextFile(App& app) {
  return app.platform.FindNext();
}

ListedName FoundBaseName(const App& app) {
  ListedName name = BlankField<kListedNameChars>();
  const uint8_t* found = app.shell.searchArea.data() + kSearchNameOffset;
  for (int i = 0; i < std::min(kFoundNameBytes, kListedNameChars); ++i) {
    if (found[i] == 0 || found[i] == '.') break;
    name[i] = static_cast<char>(found[i]);
  }
  return name;
}

}  // namespace vellomir
