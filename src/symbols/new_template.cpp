#include "symbols/new_template.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/app.h"
#include "platform/platform.h"
#include "shell/file_search.h"
#include "shell/screen.h"
#include "symbols/answer_entry.h"
#include "symbols/template_file.h"

namespace vellomir {
namespace {

constexpr std::string_view kNamePrompt =
    "Enter the name of the new template, or [RETURN] to abort.";
constexpr std::string_view kExistsMessage =
    "I'm sorry, but a template by that name already exists.";
constexpr std::string_view kInvalidMessage =
    "I'm sorry, the template name you have entered is invalid.";
constexpr std::string_view kReenterPrompt = "Press any key to reenter the new template name.";
constexpr std::string_view kSearchExtension = ".SYM";

using BaseName = std::array<char, kTemplateBaseChars>;

// The base name and ".SYM", zero-ended, as the search takes it.
std::array<char, kTemplateNameChars + 1> SearchName(const BaseName& base) {
  std::array<char, kTemplateNameChars + 1> name{};
  std::copy(base.begin(), base.end(), name.begin());
  std::copy(kSearchExtension.begin(), kSearchExtension.end(), name.begin() + kTemplateBaseChars);
  return name;
}

// One file's base name as the file layer takes it: no wildcard (the name would be searched as
// a pattern and match other files), no drive or folder (the template would be put elsewhere),
// no dot or device name, and no character 0, which an extended key types into the entry and
// which would end the file name before ".SYM".
bool IsBaseNameOnly(const BaseName& base) {
  return IsDosBaseName(std::string_view(base.data(), base.size()));
}

// The message the name is refused with; nothing once the template has taken the name. A
// folder that cannot be written is not the name's fault: the save says the template could not
// be saved, and the empty template stays active under the name, to be saved on leaving.
std::string_view TakeName(App& app, const BaseName& base) {
  if (!IsBaseNameOnly(base)) return kInvalidMessage;
  if (FindFirstFile(app.platform, app.shell, SearchName(base).data())) return kExistsMessage;
  SaveTemplateAs(app, base);
  return {};
}

void RefuseName(Platform& platform, std::string_view message) {
  WritePrompt(platform, kPromptRow1, message, Bell::After);
  WritePrompt(platform, kPromptRow2, kReenterPrompt);
  platform.FlushKeys();
  platform.ReadKey();
}

}  // namespace

void StartNewTemplate(App& app) {
  Platform& platform = app.platform;
  Template& symbols = app.activeTemplate;
  if (symbols.modified && !SaveTemplate(app)) return;
  symbols.file.fill(0);
  symbols.entryCount = 0;
  for (;;) {
    WritePrompt(platform, kPromptRow1, kNamePrompt);
    BlankPrompt(platform, kPromptRow2);
    BlankPrompt(platform, kPromptRow3);
    const int count = ReadAnswer(app, kTemplateBaseChars);
    if (count == 0) {
      const std::array<char, kTemplateNameChars> activeName = symbols.name;
      LoadTemplate(app, activeName);
      return;
    }
    BaseName base{};
    std::copy_n(app.shell.entry.text.begin(), kTemplateBaseChars, base.begin());
    const std::string_view refusal = TakeName(app, base);
    if (refusal.empty()) return;
    RefuseName(platform, refusal);
  }
}

}  // namespace vellomir
