/*
 * Replaces the active font with a file the user picks, or leaves it alone. ChooseFont shows the
 * current name, builds a pattern and runs the picker, whose choice comes back in the same buffer
 * and goes to LoadFont. LoadFont renames the font only after LoadFontFile succeeds, and otherwise
 * explains the refusal and waits for a key.
 */
#include "fonts/choose_font.h"

#include <algorithm>
#include <string_view>

#include "app/app.h"
#include "fonts/font_file.h"
#include "shell/file_picker.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

constexpr std::string_view kActiveFontLabel = "The active Font file is : ";
constexpr int kFontBaseChars = 8;
constexpr char kWildcard = '?';
constexpr std::string_view kNotReadMessage = "The font file could not be read.";
constexpr std::string_view kBadSizesMessage =
    "That file is no font: its sizes are not within 1 to 40.";
constexpr std::string_view kTooShortMessage = "That font file is shorter than its sizes say.";
constexpr std::string_view kNoHeadMessage = "That file is too short to be a font file.";
constexpr std::string_view kKeptMessage = "The active font stays. Press any key to continue.";

std::string_view RefusalOf(FontLoad load) {
  switch (load) {
    case FontLoad::NotOpened:
      return kNotReadMessage;
    case FontLoad::NoHead:
      return kNoHeadMessage;
    case FontLoad::BadSizes:
      return kBadSizesMessage;
    case FontLoad::TooShort:
    case FontLoad::Loaded:
      break;
  }
  return kTooShortMessage;
}

void ReportRefusal(Platform& platform, FontLoad load) {
  WritePrompt(platform, kPromptRow2, RefusalOf(load), Bell::After);
  WritePrompt(platform, kPromptRow3, kKeptMessage);
  // Keys typed ahead are dropped, or one could dismiss the message unread.
  platform.FlushKeys();
  platform.ReadKey();
  BlankPrompt(platform, kPromptRow2);
  BlankPrompt(platform, kPromptRow3);
}

}  // namespace

FontChoice ChooseFont(App& app) {
  Platform& platform = app.platform;
  ActiveFont& font = app.font;

  char label[kActiveFontLabel.size() + kFontBaseChars] = {};
  std::copy(kActiveFontLabel.begin(), kActiveFontLabel.end(), label);
  std::copy_n(font.name.begin(), kFontBaseChars, label + kActiveFontLabel.size());
  // The label is 26 + 8 = 34 characters with no closing zero, so the view is given its length.
  WritePrompt(platform, kPromptRow1, std::string_view(label, sizeof label));

  // The name buffer, its base name turned into question marks, is the picker's pattern.
  char pattern[kPatternBytes] = {};
  std::copy(font.name.begin(), font.name.end(), pattern);
  std::fill_n(pattern, kFontBaseChars, kWildcard);
  if (PickFile(platform, app.shell, pattern) != Pick::Chosen) return FontChoice::Cancelled;
  return LoadFont(app, pattern);
}

FontChoice LoadFont(App& app, const char* fileName) {
  const FontLoad load = LoadFontFile(app.platform, fileName, app.font);
  if (load != FontLoad::Loaded) {
    // The old name stays with the old font, so a later save cannot write it over the chosen
    // file.
    ReportRefusal(app.platform, load);
    return FontChoice::Cancelled;
  }
  // Takes exactly 12 characters, as in "SMALL   .chr", so `fileName` must be padded to that
  // length; a shorter one would be read past its zero.
  std::copy_n(fileName, app.font.name.size() - 1, app.font.name.begin());
  app.font.name.back() = 0;
  return FontChoice::Loaded;
}

}  // namespace vellomir
