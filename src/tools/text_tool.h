// The main menu's text command: typing onto the current page in the active font.
#pragma once

namespace vellomir {

struct App;

// Each printable character is set into the page at the cursor the moment it is typed (the
// cell cleared first); arrows move by characters and text lines (keypad digits by dots),
// RETURN starts the next line, Backspace takes back the last step and blanks its cell, F1
// chooses another font and ESC ends. A font whose sizes are not within 1..40 is refused with
// a message before anything is drawn. Keys are read without emptying the type-ahead.
void TextToolCommand(App& app);

}  // namespace vellomir
