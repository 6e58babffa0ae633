// Starting a new, empty template under a name the user gives.
#pragma once

namespace vellomir {

struct App;

// Saves a modified template first; when that fails nothing else happens and the template stays
// active. Otherwise the template is cleared and a name of up to 8 characters asked for (a
// short one filled with blanks). An empty answer reads the active template's file again. A
// name that is already a ".SYM" file, or one the file layer does not take for a base name (a
// wildcard, drive, folder, dot or device name), is refused with a message and asked again.
// An accepted name becomes the template's, which is saved at once: the new file holds the
// empty template. A save the disk refuses says so (SaveTemplateAs) and is tried again when the
// editor is left.
void StartNewTemplate(App& app);

}  // namespace vellomir
