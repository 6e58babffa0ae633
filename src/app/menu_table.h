// The commands of the main menu's rows 2..16; row 17, the exit, is the menu's own.
#pragma once

#include <array>

#include "shell/screen_layout.h"

namespace vellomir {

struct App;

// A command takes over the screen and the keyboard and returns when the user leaves it,
// leaving the view as it wants it seen.
using MenuCommand = void (*)(App& app);

constexpr int kMenuCommandCount = kMenuLastRow - kMenuFirstRow;  // 15: rows 2..16

// Row r runs kMenuCommands[r - kMenuFirstRow].
extern const std::array<MenuCommand, kMenuCommandCount> kMenuCommands;

// The entry of a row whose command is not part of the program yet: returns at once.
void CommandNotAvailable(App& app);

}  // namespace vellomir
