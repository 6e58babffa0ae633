// The font editor's edit screen: the grid, the labels, the actual-size glyph and the
// character loop over the active font. Used by the font editor only.
#pragma once

namespace vellomir {

struct App;

enum class EditEnd { Saved, Unchanged, LeftUnsaved };

// Runs the edit screen on the active font until RETURN in the character loop has saved a
// changed font (or found nothing to save), or the user left a failed save unsaved.
EditEnd EditActiveFont(App& app);

// Saves the active font when `modified`, which is cleared on success only. A failed save is
// reported on rows 20 and 21 and answered by a key: ESC gives Abandoned, any other key tries
// the save again.
enum class FontSave { Done, Abandoned };
FontSave SaveIfModified(App& app, bool& modified);

}  // namespace vellomir
