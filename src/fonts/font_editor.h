// The main menu's font editor: creating a font file, or choosing one and editing its glyphs
// dot by dot on an enlarged grid, then saving it when anything changed.
#pragma once

namespace vellomir {

struct App;

// F1 edits an existing font (ChooseFont), F2 creates a new one (name, sizes 1..40, saved at
// once), ESC ends. Edited glyphs reach the active font when their advance has been confirmed;
// RETURN in the character loop saves a changed font and ends. A failed save is reported and
// keeps the font marked as changed: any key goes back to the character loop to try again,
// ESC leaves the font unsaved. An advance of 100 or more shows as "99+".
void FontEditorCommand(App& app);

}  // namespace vellomir
