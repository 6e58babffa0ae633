#include "symbols/shape_import.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/app.h"
#include "platform/platform.h"
#include "shell/screen.h"
#include "symbols/answer_entry.h"
#include "symbols/symbol_canvas.h"

namespace vellomir {
namespace {

constexpr std::string_view kFileNamePrompt =
    "Enter the filename and extention to load the shape from.";
constexpr std::string_view kNumberPrompt = "Enter the number of the shape you wish to load.";
constexpr std::string_view kTooHighMessage =
    "The number you have entered is too high, please reenter.";
constexpr int kFileNameChars = 12;
constexpr int kNumberDigits = 3;
constexpr int kDecimalBase = 10;

struct LibraryLayout {
  uint32_t strideBytes;
  uint32_t firstShapeByte;
};
// Indexed by the SHAPE INPUT FORMAT setting.
constexpr std::array<LibraryLayout, 2> kLayouts = {{
    {kShapeBytes, 0},      // PRINTSHOP: one shape after another
    {kShapeBytes + 5, 4},  // PRINTMASTER: 4 bytes before the first, 5 between
}};

// The decimal value of the digits, or -1 when any character is not a digit.
int DecimalValue(std::string_view digits) {
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * kDecimalBase + (c - '0');
  }
  return value;
}

// Reads the shape into the rows of the hold buffer, or nothing when it would start at or past
// the end of the file. Asks for numbers until one is read or the answer is empty.
bool ReadShape(App& app, FileHandle library) {
  Platform& platform = app.platform;
  WritePrompt(platform, kPromptRow1, kNumberPrompt);
  BlankPrompt(platform, kPromptRow2);
  for (;;) {
    const int count = ReadAnswer(app, kNumberDigits);
    if (count == 0) return false;
    const int number = DecimalValue(TypedAnswer(app, count));
    if (number >= 0) {
      const uint32_t offset = ShapeOffset(app.settings.shapeInputFormat, number);
      if (platform.SeekFile(library, offset) &&
          platform.ReadFile(library, app.hold.Rows(), kShapeBytes) > 0) {
        return true;
      }
      WritePrompt(platform, kPromptRow3, kTooHighMessage, Bell::After);
    }
    BlankPrompt(platform, kPromptRow2);
  }
}

}  // namespace

uint32_t ShapeOffset(ShapeFormat format, int number) {
  const LibraryLayout& layout =
      kLayouts[std::min<size_t>(static_cast<size_t>(format), kLayouts.size() - 1)];
  return layout.strideBytes * static_cast<uint32_t>(number) + layout.firstShapeByte;
}

bool ImportShape(App& app) {
  Platform& platform = app.platform;
  WritePrompt(platform, kPromptRow1, kFileNamePrompt);
  BlankPrompt(platform, kPromptRow2);
  const int count = ReadAnswer(app, kFileNameChars);
  if (count == 0) return false;
  std::array<char, kFileNameChars + 1> name{};
  std::copy_n(app.shell.entry.text.begin(), kFileNameChars, name.begin());
  const FileHandle library = platform.OpenFile(name.data());
  if (library == kNoHandle) return false;
  const bool read = ReadShape(app, library);
  platform.CloseFile(library);
  if (!read) return false;
  app.hold.SetSize(kShapeWidthBytes, kShapeHeightLines);
  app.hold.dotShift = 0;
  ShowHeldImageOnCanvas(platform, app.hold);
  return true;
}

}  // namespace vellomir
