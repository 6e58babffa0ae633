// The main menu: the highlight bar over rows 2..17, moved with Up and Down (wrapping at both
// ends); RETURN runs the row's command, or on row 17 asks whether to end the program. F1
// shows the row's help until the next key, which then acts as usual (menu_help.h).
#pragma once

#include "app/menu_table.h"

namespace vellomir {

struct App;

// Runs until the user has confirmed the exit; the menu row is kept in app.shell.menuRow.
void RunMainMenu(App& app, const std::array<MenuCommand, kMenuCommandCount>& commands);

}  // namespace vellomir
