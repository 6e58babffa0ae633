/*
 * Sets characters into the page buffer as they are typed and redraws the view from that buffer.
 * One loop reads a key and offers it first to the table of coarse keys, then to the fine arrows,
 * the control characters and last the glyph codes. The moves change the cursor and the app's view
 * position together, and the Step they return decides whether the view is redrawn. The cursor is
 * on the screen only while a key is awaited. Choosing another font ends the round, and the next
 * one starts with a fresh cursor.
 */
#include "tools/text_tool.h"

#include <string_view>

#include "app/app.h"
#include "fonts/choose_font.h"
#include "fonts/font_layout.h"
#include "platform/scan_codes.h"
#include "shell/key_actions.h"
#include "shell/screen.h"
#include "tools/text_glyphs.h"
#include "tools/text_moves.h"

namespace vellomir {
namespace {

constexpr std::string_view kPositionPrompt =
    "Use arrow keys to position cursor, [ESC] to continue.";
constexpr std::string_view kFontPrompt = "Press [F1] to load another font file.";
constexpr std::string_view kUnusableFontMessage =
    "The active font cannot be used: its sizes are not 1 to 40.";
constexpr std::string_view kAcknowledgePrompt = "Press any key to continue.";
constexpr uint8_t kBlankCode = 0x20;

struct TextRun {
  App& app;
  TextCursor cursor;
  bool anotherFont = false;
};

FontView ActiveFontView(const App& app) {
  return FontView(app.font.buffer.data());
}

// The cursor is drawn by exclusive-or, so the call that removes it must find the same xc, yc and
// font as the call that drew it.
void ToggleCursor(TextRun& run) {
  ToggleTextCursor(run.app.platform, ActiveFontView(run.app), run.cursor.xc, run.cursor.yc);
}

void RefreshAfter(TextRun& run, Step step) {
  if (step == Step::Scrolled) RefreshView(run.app, Refresh::Moved);
}

// Sets the glyph at the cursor, which then takes the glyph's advance as its next step.
void SetGlyph(TextRun& run, int code) {
  const FontView font = ActiveFontView(run.app);
  const ViewPosition& view = run.app.view;
  SetGlyphInPage(run.app.page, font, code, PageDotUnder(view, run.cursor.xc),
                 PageLineUnder(view, run.cursor.yc));
  run.cursor.advance = font.Advance(code);
}

// Turns a cursor move into a key table's handler. The move is a template argument, so each
// instance is a plain function.
template <Step (*Move)(TextCursor&, ViewPosition&)>
void Take(TextRun& run) {
  RefreshAfter(run, Move(run.cursor, run.app.view));
}

// A handler returns nothing, so it leaves this flag for TypeText to test after the dispatch.
void AskForAnotherFont(TextRun& run) {
  run.anotherFont = true;
}

constexpr auto kCoarseKeys = KeyActionsOf<TextRun>({
    {KeyCommand::F1, AskForAnotherFont},
    {KeyCommand::Left, Take<CoarseLeft>},
    {KeyCommand::Right, Take<CoarseRight>},
    {KeyCommand::Up, Take<CoarseUp>},
    {KeyCommand::Down, Take<CoarseDown>},
});
// The keypad's digit arrows, which come with a character.
constexpr auto kFineKeys = KeyActionsOf<TextRun>({
    {KeyCommand::Left, Take<FineLeft>},
    {KeyCommand::Right, Take<FineRight>},
    {KeyCommand::Up, Take<FineUp>},
    {KeyCommand::Down, Take<FineDown>},
});

bool IsArrowScan(uint8_t scanCode) {
  return scanCode == kScanLeft || scanCode == kScanRight || scanCode == kScanUp ||
         scanCode == kScanDown;
}

// SetGlyph must come first, since it stores the advance that AdvanceBy is then given. The first
// refresh shows the glyph in the unmoved view; a second follows only if the step scrolled.
void TypeCharacter(TextRun& run, int code) {
  SetGlyph(run, code);
  RefreshView(run.app, Refresh::Plain);
  RefreshAfter(run, AdvanceBy(run.cursor, run.app.view, run.cursor.advance));
}

// The step comes before the blank, so the cell cleared is the one stepped back to. With an empty
// history nothing is erased.
void EraseBack(TextRun& run) {
  const Step step = StepBack(run.cursor, run.app.view);
  if (step == Step::Refused) return;
  SetGlyph(run, kBlankCode);
  RefreshView(run.app, step == Step::Scrolled ? Refresh::Moved : Refresh::Plain);
}

enum class Round { Ended, AnotherFont };

Round TypeText(App& app) {
  Platform& platform = app.platform;
  const FontView font = ActiveFontView(app);
  TextRun run{app, StartTextCursor(font.HSize(), font.VSize(), app.view)};
  WritePrompt(platform, kPromptRow1, kPositionPrompt);
  WritePrompt(platform, kPromptRow2, kFontPrompt);
  for (;;) {
    ToggleCursor(run);
    const Key key = platform.ReadKey();
    ToggleCursor(run);
    if (DispatchKey(kCoarseKeys, key, run)) {
      if (run.anotherFont) return Round::AnotherFont;
    } else if (IsArrowScan(key.scanCode)) {
      // A keypad 4 carries a digit as well as Left's scan code. Zeroing the character lets it
      // match the table's Left, and testing arrows before glyph codes keeps the digit from being
      // typed.
      DispatchKey(kFineKeys, Key{0, key.scanCode}, run);
    } else if (key.character == kCharBackspace) {
      EraseBack(run);
    } else if (key.character == kCharReturn) {
      Take<NextLine>(run);
    } else if (key.character == kCharEscape) {
      return Round::Ended;
    } else if (IsGlyphCode(key.character)) {
      TypeCharacter(run, key.character);
    }
  }
}

void RefuseFont(Platform& platform) {
  WritePrompt(platform, kPromptRow1, kUnusableFontMessage, Bell::After);
  WritePrompt(platform, kPromptRow2, kAcknowledgePrompt);
  platform.ReadKey();
  BlankPrompt(platform, kPromptRow1);
  BlankPrompt(platform, kPromptRow2);
}

}  // namespace

void TextToolCommand(App& app) {
  for (;;) {
    // Tested before each round, so a newly chosen font is checked too before its sizes reach the
    // cursor.
    if (!ActiveFontView(app).HasCellSizes()) return RefuseFont(app.platform);
    if (TypeText(app) == Round::Ended) return;
    ChooseFont(app);
    RefreshView(app, Refresh::Plain);
  }
}

}  // namespace vellomir
