/*
 * Moves the active template between its buffer and its file as one block, without converting
 * anything. Each save first tidies the index in memory, and `modified` is cleared only once the
 * whole file is written and closed. Choosing another template saves a modified one first and loads
 * the new one over the same buffer, so a failed save stops the change.
 */
#include "symbols/template_file.h"

#include <algorithm>
#include <string_view>

#include "platform/platform.h"
#include "app/app.h"
#include "shell/file_picker.h"
#include "shell/screen.h"
#include "symbols/template_entries.h"

namespace vellomir {
namespace {

constexpr std::string_view kNotLocatedMessage =
    "The template couldn't be located with the directions given.";
constexpr std::string_view kNotSavedMessage =
    "The template could not be saved. Press any key to continue.";
constexpr std::string_view kActiveTemplateLabel = "Active template : ";
constexpr uint32_t kNotLocatedPauseUnits = 45055;
constexpr char kTemplatePattern[kPatternBytes] = "????????.SYM";

// The name as the file layer takes it: the 12 characters and a zero.
std::array<char, kTemplateNameChars + 1> FileNameOf(
    const std::array<char, kTemplateNameChars>& name) {
  // The array starts zeroed and the copy fills all but its last element, which stays as the
  // terminating zero.
  std::array<char, kTemplateNameChars + 1> fileName{};
  std::copy(name.begin(), name.end(), fileName.begin());
  return fileName;
}

bool WriteTemplateFile(Platform& platform, const Template& symbols,
                       const std::array<char, kTemplateNameChars>& name) {
  const FileHandle handle = platform.CreateFile(FileNameOf(name).data());
  if (handle == kNoHandle) return false;
  const size_t written = platform.WriteFile(handle, symbols.file.data(), symbols.file.size());
  // Closing after a short write keeps the file that was there before, and says so.
  const bool closed = platform.CloseFile(handle);
  // Both checks count: 8,000 of the 8,192 bytes written is a failure even when the close succeeds.
  return closed && written == symbols.file.size();
}

// Deleted entries go first, because the sort looks only at line and column and would mix them with
// the live ones. Counting comes last: five slots with two deleted end as an entryCount of 3.
// Symbols may change slots here, so a slot number kept from before a save may mean another symbol
// afterwards.
void TidyEntries(Template& symbols) {
  RemoveDeletedEntries(symbols);
  SortEntries(symbols);
  symbols.entryCount = CountEntries(symbols);
}

void ReportSaveFailure(Platform& platform) {
  WritePrompt(platform, kPromptRow3, kNotSavedMessage, Bell::After);
  // Keys typed before the message are dropped, so that it stays until a new key is pressed.
  platform.FlushKeys();
  platform.ReadKey();
  BlankPrompt(platform, kPromptRow3);
}

}  // namespace

bool LoadTemplate(App& app, const std::array<char, kTemplateNameChars>& name) {
  Platform& platform = app.platform;
  Template& symbols = app.activeTemplate;
  const FileHandle handle = platform.OpenFile(FileNameOf(name).data());
  // Nothing of the active template has been changed yet, so a name that cannot be opened leaves
  // its picture, index and name in place.
  if (handle == kNoHandle) {
    for (int row : {kPromptRow1, kPromptRow2, kPromptRow3}) BlankPrompt(platform, row);
    WritePrompt(platform, kPromptRow2, kNotLocatedMessage, Bell::After);
    platform.Delay(kNotLocatedPauseUnits);
    return false;
  }
  platform.ReadFile(handle, symbols.file.data(), symbols.file.size());
  platform.CloseFile(handle);
  // Only the base name is taken over; the rest of `symbols.name` keeps the extension it has.
  std::copy(name.begin(), name.begin() + kTemplateBaseChars, symbols.name.begin());
  // The count is not stored in the file but found from the index, so it has to follow the read.
  symbols.entryCount = CountEntries(symbols);
  return true;
}

bool SaveTemplate(App& app) {
  Template& symbols = app.activeTemplate;
  TidyEntries(symbols);
  // On failure the tidied index stays in memory and `modified` is left as it was, so a changed
  // template still counts as unsaved.
  if (!WriteTemplateFile(app.platform, symbols, symbols.name)) {
    ReportSaveFailure(app.platform);
    return false;
  }
  symbols.modified = false;
  return true;
}

bool SaveTemplateAs(App& app, const std::array<char, kTemplateBaseChars>& baseName) {
  Template& symbols = app.activeTemplate;
  // The new name is set before the write and stays even if that fails, so a later plain save goes
  // to the new name.
  std::copy(baseName.begin(), baseName.end(), symbols.name.begin());
  TidyEntries(symbols);
  if (!WriteTemplateFile(app.platform, symbols, symbols.name)) {
    // The template has no file yet: the next save tries again.
    symbols.modified = true;
    ReportSaveFailure(app.platform);
    return false;
  }
  symbols.modified = false;
  return true;
}

void ChooseTemplate(App& app) {
  Platform& platform = app.platform;
  Template& symbols = app.activeTemplate;
  // A template that could not be saved stays active rather than be dropped unsaved.
  if (symbols.modified && !SaveTemplate(app)) return;

  char label[kActiveTemplateLabel.size() + kTemplateBaseChars] = {};
  std::copy(kActiveTemplateLabel.begin(), kActiveTemplateLabel.end(), label);
  std::copy(symbols.name.begin(), symbols.name.begin() + kTemplateBaseChars,
            label + kActiveTemplateLabel.size());
  // The label has no terminating zero; its length comes from the array's size, the 18 characters
  // of the text plus the base name.
  WritePrompt(platform, kPromptRow1, std::string_view(label, sizeof label));

  // A writable copy, because the same buffer carries the pattern in and the chosen file name out.
  char pattern[kPatternBytes] = {};
  std::copy(std::begin(kTemplatePattern), std::end(kTemplatePattern), pattern);
  if (PickFile(app.platform, app.shell, pattern) == Pick::Chosen) {
    std::array<char, kTemplateNameChars> chosen{};
    std::copy(pattern, pattern + kTemplateNameChars, chosen.begin());
    // The result can be ignored: a file that cannot be opened has already been reported, and the
    // earlier template is still active.
    LoadTemplate(app, chosen);
  }
  BlankPrompt(platform, kPromptRow3);
}

}  // namespace vellomir
