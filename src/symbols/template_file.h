// Template files: exactly 8,192 bytes, the 7,936-byte picture and then the 64 four-byte
// entries, read and written by bare name in the current directory. Names are in the template's
// 12-character form, the base name padded with blanks to 8 characters ("default .sym").
#pragma once

#include <array>
#include <cstdint>

namespace vellomir {

struct App;

constexpr int kTemplateNameChars = 12;
constexpr int kTemplateBaseChars = 8;

// Reads at most 8,192 bytes of the file into the active template (a shorter file replaces only
// the start of the buffer), takes the base name into `name` (its ".sym" stays) and counts the
// entries; `modified` and `currentEntry` stay. A file that cannot be opened leaves the
// template as it was: rows 19..21 are blanked, "The template couldn't be located with the
// directions given." and a bell go on row 20, a pause follows and the result is false.
bool LoadTemplate(App& app, const std::array<char, kTemplateNameChars>& name);

// Drops the deleted entries, sorts the rest into reading order, recounts and writes the
// template to the file named by `name`. On success `modified` is cleared. A failed create or
// a short write leaves the file as it was and `modified` set, rings the bell with "The
// template could not be saved. Press any key to continue." on row 21 and waits for a key.
bool SaveTemplate(App& app);

// Saves the active template as a new file: `baseName` (8 characters, blank-padded) followed
// by the ".sym" of `name`, which takes the base name. A save that fails (the folder cannot be
// written, the disk is full) is reported as by SaveTemplate and leaves `modified` set, so that
// leaving the editor tries again; the result says whether the file was written.
bool SaveTemplateAs(App& app, const std::array<char, kTemplateBaseChars>& baseName);

// Saves a modified template, then lets the user choose another ".SYM" file of the current
// directory with the file picker (row 19 names the active one) and loads it. Row 21 is
// blanked at the end. When the save fails (reported by SaveTemplate) nothing is chosen: the
// unsaved template stays active, `modified` still set.
void ChooseTemplate(App& app);

}  // namespace vellomir
