// The main menu's template command: the active template's picture in the view window, where
// the user loads another template (F1), edits or deletes a symbol (F2), draws a new one (F3)
// or starts a new template (F4). Changes are made on the screen and committed to the picture
// by copying the view window back; ESC saves a modified template and gives the view back to
// the page.
#pragma once

namespace vellomir {

struct App;

void TemplateCommand(App& app);

}  // namespace vellomir
