/*
 * Edits the active font's glyphs on a magnified grid and saves the font to its file.
 * EditActiveFont draws the frame once and asks for characters; EditGlyph then works on a copy of
 * the chosen glyph, which FinishGlyph puts back into the font buffer together with its advance.
 * RETURN at the character prompt ends the session through SaveIfModified. One `modified` flag,
 * owned by EditActiveFont and passed by reference, covers all glyphs edited in between.
 */
#include "fonts/font_edit_screen.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/app.h"
#include "fonts/font_file.h"
#include "fonts/font_layout.h"
#include "fonts/glyph_edit.h"
#include "fonts/number_field.h"
#include "shell/key_actions.h"
#include "shell/screen.h"

namespace vellomir {
namespace {

constexpr std::string_view kCharacterPrompt = "Enter the character to map or [RETURN] to exit.";
constexpr std::string_view kEditPrompt1 = "[F1] - Copy    [F3] - Scroll left    [F5] - Scroll up";
constexpr std::string_view kEditPrompt2 = "[F2] - Clear   [F4] - Scroll right   [F6] - Scroll down";
constexpr std::string_view kEditPrompt3 = "Press [ESC] to exit.";
constexpr std::string_view kCopyPrompt = "Enter character to copy from";
constexpr std::string_view kAdvancePrompt =
    "Enter cursor advance value or [RETURN] to retain current.";
constexpr std::string_view kNotSavedMessage = "The font file could not be saved.";
constexpr std::string_view kRetryPrompt =
    "Press [ESC] to leave it unsaved, any other key to try again.";

// The labels at column 18 of rows 6..10, the numbers after them at column 28.
constexpr int kLabelColumn = 18;
constexpr int kValueColumn = 28;
constexpr int kFileRow = 6;
constexpr int kHSizeRow = 7;
constexpr int kVSizeRow = 8;
constexpr int kAdvanceRow = 9;
constexpr int kCharacterRow = 10;

// The grid: one 8 x 5 cell per dot from (304, 17), at most 25 rows shown.
constexpr int kGridLeftDot = 304;
constexpr int kGridTopLine = 17;
constexpr int kCellWidthDots = 8;
constexpr int kCellHeightLines = 5;
constexpr int kShownRowsMax = 25;
constexpr int kDotImageColumn = kGridLeftDot / 8;  // 38
constexpr int kDotImageTopLine = kGridTopLine + 1;
// The glyph at actual size, right after "CHARACTER ".
constexpr int kActualSizeColumn = 28;
// Text row 10 at 8 lines a row, level with the CHARACTER label.
constexpr int kActualSizeTopLine = 80;

// 1-byte, 4-line images: a set dot, a clear dot, the toggle between them, the cursor.
constexpr std::array<uint8_t, 6> kSetDotImage = {1, 4, 190, 190, 190, 190};
// Like the set dot's image it keeps bit 7, the cell's leftmost dot, lit: the vertical grid line
// runs there, and a Copy blit would otherwise wipe it out.
constexpr std::array<uint8_t, 6> kClearDotImage = {1, 4, 128, 128, 128, 128};
// 190 xor 62 is 128 and 128 xor 62 is 190, so one Xor blit turns either dot image into the other.
constexpr std::array<uint8_t, 6> kToggleImage = {1, 4, 62, 62, 62, 62};
constexpr std::array<uint8_t, 6> kCursorImage = {1, 4, 99, 28, 28, 99};

// The state of one glyph's edit. The cursor (x, y) counts from 1 inside the shown window, while
// glyph rows and columns count from 0. `app` and `modified` are references and must outlive the
// editor.
struct GlyphEditor {
  GlyphEditor(App& running, bool& changed, int chosen)
      : app(running), modified(changed), code(chosen) {}

  App& app;
  bool& modified;
  GlyphBuffer glyph;
  int code = kFirstGlyphCode;
  int advance = 0;
  int x = 1;  // 1..hSize
  int y = 1;  // 1..shown rows
  // The glyph row at the top of the window: 0 for a font of up to 25 rows, at most VSize() - 25
  // for a taller one.
  int firstRow = 0;

  FontView Font() const { return FontView(app.font.buffer.data()); }
  int HSize() const { return Font().HSize(); }
  int VSize() const { return Font().VSize(); }
  int ShownRows() const { return std::min(VSize(), kShownRowsMax); }
  // With firstRow 15 and y 25 this is row 39, the last of a 40-row glyph.
  int RowUnderCursor() const { return firstRow + y - 1; }
};

void ShowAdvance(Platform& platform, int advance) {
  WriteTextAt(platform, kAdvanceRow, kValueColumn, AdvanceText(advance).data());
}

void DrawGrid(Platform& platform, int hSize, int shownRows) {
  const int right = kGridLeftDot + kCellWidthDots * hSize;
  const int bottom = kGridTopLine + kCellHeightLines * shownRows;
  for (int k = 0; k <= shownRows; ++k) {
    const int line = kGridTopLine + kCellHeightLines * k;
    DrawScreenLine(platform, kGridLeftDot, line, right, line, PlotMode::Set);
  }
  for (int k = 0; k <= hSize; ++k) {
    const int dot = kGridLeftDot + kCellWidthDots * k;
    DrawScreenLine(platform, dot, kGridTopLine, dot, bottom, PlotMode::Set);
  }
}

void DrawLabels(App& app) {
  Platform& platform = app.platform;
  const FontView font(app.font.buffer.data());
  // The name is shown up to its dot with its padding, so "default .chr" gives "default " and the
  // field is 8 wide.
  const auto dot = std::find(app.font.name.begin(), app.font.name.end(), '.');
  WriteTextAt(platform, kFileRow, kLabelColumn, "   FILE = ");
  WriteTextAt(
      platform, kFileRow, kValueColumn,
      std::string_view(app.font.name.data(), static_cast<size_t>(dot - app.font.name.begin())));
  WriteTextAt(platform, kHSizeRow, kLabelColumn, " H SIZE = ");
  WriteTextAt(platform, kHSizeRow, kValueColumn, TwoDigits(font.HSize()).data());
  WriteTextAt(platform, kVSizeRow, kLabelColumn, " V SIZE = ");
  WriteTextAt(platform, kVSizeRow, kValueColumn, TwoDigits(font.VSize()).data());
  WriteTextAt(platform, kAdvanceRow, kLabelColumn, "ADVANCE = ");
  // No character is chosen yet, so the first glyph's advance fills the field until EditGlyph shows
  // the right one.
  ShowAdvance(platform, font.Advance(kFirstGlyphCode));
  WriteTextAt(platform, kCharacterRow, kLabelColumn, "CHARACTER ");
}

void DrawActualSize(const GlyphEditor& editor) {
  std::array<uint8_t, kSpriteHeaderBytes + kGlyphBufferBytes> actual{};
  // A sprite starts with its width in bytes and its height in lines. The whole glyph buffer is
  // drawn whatever the font's sizes are.
  actual[0] = kGlyphRowBytes;
  actual[1] = kMaxCellDots;
  std::copy(editor.glyph.bytes.begin(), editor.glyph.bytes.end(),
            actual.begin() + kSpriteHeaderBytes);
  BlitSprite(editor.app.platform, actual.data(), kActualSizeTopLine, kActualSizeColumn,
             BlitMode::Copy);
}

// Redraws each shown cell with Copy, which would cover a cursor, so the cursor has to be off the
// screen while this runs.
void DrawGlyph(GlyphEditor& editor) {
  Platform& platform = editor.app.platform;
  DrawActualSize(editor);
  for (int r = 0; r < editor.ShownRows(); ++r) {
    for (int c = 0; c < editor.HSize(); ++c) {
      const bool set = editor.glyph.IsSet(editor.firstRow + r, c);
      BlitSprite(platform, set ? kSetDotImage.data() : kClearDotImage.data(),
                 kDotImageTopLine + kCellHeightLines * r, kDotImageColumn + c, BlitMode::Copy);
    }
  }
}

// Over the cell of the dot under the cursor, as the dot images lie.
void ToggleCursor(GlyphEditor& editor) {
  BlitSprite(editor.app.platform, kCursorImage.data(),
             kDotImageTopLine + kCellHeightLines * (editor.y - 1), kDotImageColumn + editor.x - 1,
             BlitMode::Xor);
}

void WriteEditPrompts(Platform& platform) {
  WritePrompt(platform, kPromptRow1, kEditPrompt1);
  WritePrompt(platform, kPromptRow2, kEditPrompt2);
  WritePrompt(platform, kPromptRow3, kEditPrompt3);
}

// After a copy or a clear: the glyph from its top, the cursor on its first dot.
void ShowWholeGlyphAgain(GlyphEditor& editor) {
  editor.modified = true;
  ShowAdvance(editor.app.platform, editor.advance);
  editor.firstRow = 0;
  DrawGlyph(editor);
  editor.x = 1;
  editor.y = 1;
  // CopyGlyph has blanked or overwritten these rows with its own question.
  WriteEditPrompts(editor.app.platform);
}

// Waits for a key that has a glyph, emptying the type-ahead before each wait.
int ReadGlyphCode(Platform& platform) {
  for (;;) {
    platform.FlushKeys();
    const Key key = platform.ReadKey();
    if (IsGlyphCode(key.character)) return key.character;
  }
}

// Wraps within the row. The window does not move, so nothing is redrawn here; EditGlyph's loop
// draws the cursor at its new place.
void CursorLeft(GlyphEditor& editor) {
  editor.x = editor.x == 1 ? editor.HSize() : editor.x - 1;
}

void CursorRight(GlyphEditor& editor) {
  editor.x = editor.x == editor.HSize() ? 1 : editor.x + 1;
}

// Moves inside the window if it can, else scrolls it by one row, else wraps to the glyph's end.
// From the top of a 40-row glyph the window goes to firstRow 15 with y 25; for 8 rows firstRow
// stays 0 and y becomes 8. Only the first case leaves the dots as drawn, so it returns before the
// redraw.
void CursorUp(GlyphEditor& editor) {
  if (editor.y > 1) {
    --editor.y;
    return;
  }
  if (editor.firstRow > 0) {
    --editor.firstRow;
  } else {
    // From the top row to the glyph's last one.
    editor.firstRow = std::max(editor.VSize() - kShownRowsMax, 0);
    editor.y = editor.ShownRows();
  }
  DrawGlyph(editor);
}

void CursorDown(GlyphEditor& editor) {
  // The last row is tested before the window's bottom: in a 25-row font both hold at y 25, and
  // scrolling there would show a row past the glyph's end.
  if (editor.RowUnderCursor() + 1 == editor.VSize()) {
    editor.firstRow = 0;
    editor.y = 1;
    DrawGlyph(editor);
  } else if (editor.y == kShownRowsMax) {
    // y stays at 25 and the window moves instead: firstRow 3 becomes 4, and the cursor goes from
    // row 27 to row 28.
    ++editor.firstRow;
    DrawGlyph(editor);
  } else {
    ++editor.y;
  }
}

void CopyGlyph(GlyphEditor& editor) {
  Platform& platform = editor.app.platform;
  BlankPrompt(platform, kPromptRow1);
  BlankPrompt(platform, kPromptRow3);
  WritePrompt(platform, kPromptRow2, kCopyPrompt);
  const int from = ReadGlyphCode(platform);
  // The source is the font buffer, not the glyph being edited, so naming the character under edit
  // brings back its dots and advance as they were before this edit.
  TakeGlyph(editor.glyph, editor.Font(), from);
  editor.advance = editor.Font().Advance(from);
  ShowWholeGlyphAgain(editor);
}

void ClearGlyph(GlyphEditor& editor) {
  // The advance is left alone; only the dots go.
  ClearGlyphRows(editor.glyph, editor.VSize());
  ShowWholeGlyphAgain(editor);
}

// Wraps a turn of the glyph with the flag and the redraw it needs. Turn is a template argument, so
// each use is a plain function of the type the key table takes. The cursor and the window stay
// where they are.
template <void (*Turn)(GlyphEditor&)>
void Changed(GlyphEditor& editor) {
  Turn(editor);
  editor.modified = true;
  DrawGlyph(editor);
}

void TurnLeft(GlyphEditor& editor) {
  RotateGlyphLeft(editor.glyph, editor.HSize(), editor.VSize());
}
void TurnRight(GlyphEditor& editor) {
  RotateGlyphRight(editor.glyph, editor.HSize(), editor.VSize());
}
void TurnUp(GlyphEditor& editor) {
  RotateGlyphUp(editor.glyph, editor.VSize());
}
void TurnDown(GlyphEditor& editor) {
  RotateGlyphDown(editor.glyph, editor.VSize());
}

// RETURN and ESC are not in this table; EditGlyph tests their characters after DispatchKey has
// found no action.
constexpr auto kEditKeys = KeyActionsOf<GlyphEditor>({
    {KeyCommand::Left, CursorLeft},
    {KeyCommand::Right, CursorRight},
    {KeyCommand::Up, CursorUp},
    {KeyCommand::Down, CursorDown},
    {KeyCommand::F1, CopyGlyph},
    {KeyCommand::F2, ClearGlyph},
    {KeyCommand::F3, Changed<TurnLeft>},
    {KeyCommand::F4, Changed<TurnRight>},
    {KeyCommand::F5, Changed<TurnUp>},
    {KeyCommand::F6, Changed<TurnDown>},
});

void ToggleDotUnderCursor(GlyphEditor& editor) {
  // ToggleDot counts from 0, so x 1 is column 0. The Xor blit below flips the cell without asking
  // for the dot's state, which works only while screen and buffer agree.
  editor.glyph.ToggleDot(editor.RowUnderCursor(), editor.x - 1);
  BlitSprite(editor.app.platform, kToggleImage.data(),
             kDotImageTopLine + kCellHeightLines * (editor.y - 1), kDotImageColumn + editor.x - 1,
             BlitMode::Xor);
  DrawActualSize(editor);
  editor.modified = true;
}

// The advance entry over the shown value; the glyph and its advance then go into the font.
void FinishGlyph(GlyphEditor& editor) {
  Platform& platform = editor.app.platform;
  WritePrompt(platform, kPromptRow1, kAdvancePrompt);
  BlankPrompt(platform, kPromptRow2);
  BlankPrompt(platform, kPromptRow3);
  // Nothing keeps the current advance and Number replaces it; with the remaining outcomes the
  // value and the prompt are shown again and the entry starts over.
  for (;;) {
    ShowAdvance(platform, editor.advance);
    const NumberEntry entry = EnterAdvance(editor.app, kAdvanceRow, kValueColumn, editor.advance);
    if (entry.kind == NumberEntry::Kind::Nothing) break;
    if (entry.kind == NumberEntry::Kind::Number) {
      editor.advance = entry.value;
      // Set for an entered number even when it equals the old advance.
      editor.modified = true;
      break;
    }
    WritePrompt(platform, kPromptRow1, kAdvancePrompt);
  }
  ShowAdvance(platform, editor.advance);
  const MutableFontView font(editor.app.font.buffer.data());
  // The glyph goes back even when nothing was changed; `modified` alone decides whether the file
  // is written.
  PutGlyph(editor.glyph, font, editor.code);
  // The advance has one byte in the font's layout, right after the glyph's rows.
  font.Advance(editor.code) = static_cast<uint8_t>(editor.advance);
  BlankPrompt(platform, kPromptRow3);
}

// Edits a copy of the glyph until ESC. The font buffer keeps the old dots and advance meanwhile,
// and there is no way out that drops the edit: ESC leads to FinishGlyph, which stores it.
void EditGlyph(App& app, bool& modified, int code) {
  Platform& platform = app.platform;
  GlyphEditor editor(app, modified, code);
  BlankPrompt(platform, kPromptRow2);
  TakeGlyph(editor.glyph, editor.Font(), code);
  editor.advance = editor.Font().Advance(code);
  ShowAdvance(platform, editor.advance);
  DrawGlyph(editor);
  WriteEditPrompts(platform);
  for (;;) {
    ToggleCursor(editor);
    platform.FlushKeys();
    const Key key = platform.ReadKey();
    // The second Xor removes the cursor before the key acts. If a handler moved x or y first, this
    // would hit another cell and leave the old cursor standing.
    ToggleCursor(editor);
    // Keys that are neither in the table nor RETURN or ESC fall through and the loop waits again.
    if (DispatchKey(kEditKeys, key, editor)) continue;
    if (key.character == kCharReturn) {
      ToggleDotUnderCursor(editor);
    } else if (key.character == kCharEscape) {
      return FinishGlyph(editor);
    }
  }
}

}  // namespace

// Writes the font until it succeeds or the user gives up with ESC. An unmodified font is Done
// without a write. After Abandoned the flag is still set and the edits remain in the font buffer.
FontSave SaveIfModified(App& app, bool& modified) {
  Platform& platform = app.platform;
  while (modified) {
    if (WriteFontFile(platform, app.font)) {
      // Cleared only after a successful write, since the flag also keeps the retry loop going.
      modified = false;
      break;
    }
    WritePrompt(platform, kPromptRow2, kNotSavedMessage, Bell::After);
    WritePrompt(platform, kPromptRow3, kRetryPrompt);
    platform.FlushKeys();
    const bool leave = platform.ReadKey().character == kCharEscape;
    BlankPrompt(platform, kPromptRow2);
    BlankPrompt(platform, kPromptRow3);
    if (leave) return FontSave::Abandoned;
  }
  return FontSave::Done;
}

// The font's sizes do not change during the session, so the grid and the labels are drawn once,
// before the loop.
EditEnd EditActiveFont(App& app) {
  Platform& platform = app.platform;
  const FontView font(app.font.buffer.data());
  bool modified = false;
  ClearView(platform);
  DrawGrid(platform, font.HSize(), std::min(font.VSize(), kShownRowsMax));
  DrawLabels(app);
  for (;;) {
    // Asked afresh after each glyph, because EditGlyph uses the prompt rows for its own texts.
    BlankPrompt(platform, kPromptRow1);
    WritePrompt(platform, kPromptRow2, kCharacterPrompt);
    for (;;) {
      platform.FlushKeys();
      const Key key = platform.ReadKey();
      if (key.character == kCharReturn) {
        // Remembered first, because SaveIfModified clears the flag and a saved font would then be
        // reported as Unchanged.
        const bool changed = modified;
        const FontSave save = SaveIfModified(app, modified);
        BlankPrompt(platform, kPromptRow3);
        if (save == FontSave::Abandoned) return EditEnd::LeftUnsaved;
        return changed ? EditEnd::Saved : EditEnd::Unchanged;
      }
      if (IsGlyphCode(key.character)) {
        EditGlyph(app, modified, key.character);
        // Leaves the inner loop only, back to the prompt for the next character; a key without a
        // glyph just waits for another.
        break;
      }
    }
  }
}

}  // namespace vellomir
