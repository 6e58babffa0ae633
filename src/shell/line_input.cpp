#include "shell/line_input.h"

#include "platform/platform.h"
#include "platform/scan_codes.h"
#include "shell/screen.h"

namespace vellomir {

namespace {

// The blinking cursor: the cell stays inverted while the keyboard is waited on for this many
// delay units, then normal while the status is polled this many times.
constexpr uint32_t kBlinkOnUnits = 2560;
constexpr int kBlinkOffPolls = 224;

// Control characters other than Backspace, RETURN and ESC would move the cursor, scroll the
// screen or be stored unseen, so they are refused like a key past the maximum. Character 0
// (an extended key) is not one of them.
constexpr uint8_t kLastControlCharacter = 31;
constexpr uint8_t kDeleteCharacter = 127;

bool IsControlCharacter(uint8_t character) {
  return (character != 0 && character <= kLastControlCharacter) || character == kDeleteCharacter;
}

// Blinks the cell until a key is ready; the cell is left as it was.
void AwaitKeyBlinking(Platform& platform, int row, int column) {
  while (!platform.KeyReady()) {
    InvertTextCell(platform, row, column);
    platform.WaitForKey(kBlinkOnUnits);
    InvertTextCell(platform, row, column);
    for (int poll = 0; poll < kBlinkOffPolls && !platform.KeyReady(); ++poll) {
    }
  }
}

}  // namespace

void LineInput(Platform& platform, EntryBuffer& entry) {
  const CursorPosition start = platform.ReadCursor();
  const int maximum = entry.maximum;
  int p = 0;
  platform.FlushKeys();
  for (;;) {
    AwaitKeyBlinking(platform, start.row, start.column + p);
    const Key key = platform.ReadKey();
    // The scan codes come first, so the keypad's 4 and 6 move the cursor whatever their
    // characters.
    if (key.scanCode == kScanLeft) {
      if (p > 0) {
        --p;
        platform.WriteCharacter(kCharBackspace);
      }
    } else if (key.character == kCharBackspace) {
      if (p > 0) {
        --p;
        entry.text[p] = ' ';
        platform.WriteCharacter(kCharBackspace);
        platform.WriteCharacter(' ');
        platform.WriteCharacter(kCharBackspace);
      }
    } else if (key.scanCode == kScanRight) {
      if (p == maximum) {
        platform.WriteCharacter(kCharBell);
      } else {
        ++p;
        platform.SetCursor(start.row, static_cast<uint8_t>(start.column + p));
      }
    } else if (key.character == kCharReturn) {
      if (p > 0 && p < maximum) {
        for (int i = p; i < maximum; ++i) {
          entry.text[i] = ' ';
          platform.WriteCharacter(' ');
        }
      }
      entry.count = static_cast<uint8_t>(p);
      return;
    } else if (key.character == kCharEscape) {
      entry.count = 0;
      return;
    } else if (p == maximum || IsControlCharacter(key.character)) {
      platform.WriteCharacter(kCharBell);
    } else {
      platform.WriteCharacter(key.character);
      entry.text[p] = static_cast<char>(key.character);
      ++p;
    }
  }
}

}  // namespace vellomir
