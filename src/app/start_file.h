// The file the program was asked to open when it started (a double-click in a file manager):
// a design page, a template, a font or a picture of the start directory, loaded as the
// command for its kind loads it.
#pragma once

#include <string_view>

namespace vellomir {

struct App;

enum class StartFileKind { Design, Template, Font, Picture };

// The kind by the extension, in any case: ".pg1" to ".pg9" a design, ".sym" a template,
// ".chr" a font, any other a picture.
StartFileKind StartFileKindOf(std::string_view fileName);

// After the start-up: loads the platform's start file, if one is named. A design is loaded as
// Load Design loads it, at the page whose file was named when the design has that page; a
// template becomes the active template, a font the active font, and a picture is imported as
// Load Picture imports it. Every failure is shown as the command shows it; the main menu
// follows in every case.
void OpenStartFile(App& app);

}  // namespace vellomir
