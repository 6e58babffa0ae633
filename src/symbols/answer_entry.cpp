/*
 * Prompts for a short answer and reads it into the shell's shared entry buffer, where TypedAnswer
 * then views it in place, so the next ReadAnswer overwrites that text.
 */
#include "symbols/answer_entry.h"

#include <algorithm>
#include <cstdint>

#include "app/app.h"
#include "shell/line_input.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

constexpr std::string_view kAnswerMark = "->";
constexpr int kAnswerColumn = kPromptColumn + static_cast<int>(kAnswerMark.size());  // 20

}  // namespace

int ReadAnswer(App& app, int maxChars) {
  WriteTextAt(app.platform, kPromptRow2, kPromptColumn, kAnswerMark);
  EntryBuffer& entry = app.shell.entry;
  entry.maximum = static_cast<uint8_t>(maxChars);
  // Clears the previous answer, because StartNewTemplate copies all eight characters whatever the
  // count.
  std::fill_n(entry.text.begin(), maxChars, ' ');
  app.platform.SetCursor(static_cast<uint8_t>(kPromptRow2), static_cast<uint8_t>(kAnswerColumn));
  LineInput(app.platform, entry);
  return entry.count;
}

std::string_view TypedAnswer(const App& app, int count) {
  return {app.shell.entry.text.data(), static_cast<size_t>(count)};
}

}  // namespace vellomir
