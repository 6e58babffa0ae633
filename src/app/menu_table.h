// The main menu's rows: their names, and the commands of rows 2..16; row 17, the exit, is
// the menu's own.
#pragma once

#include <array>
#include <string_view>

#include "shell/screen_layout.h"

namespace vellomir {

struct App;

// A command takes over the screen and the keyboard and returns when the user leaves it,
// leaving the view as it wants it seen.
using MenuCommand = void (*)(App& app);

constexpr int kMenuCommandCount = kMenuLastRow - kMenuFirstRow;  // 15: rows 2..16
constexpr int kMenuRowCount = kMenuCommandCount + 1;               // and the exit

// Row r is named kMenuRowNames[r - kMenuFirstRow], as its label on the screen reads; key
// scripts and tests choose a command by it.
constexpr std::array<std::string_view, kMenuRowCount> kMenuRowNames = {
    "Place Symbol", "Name Design", "Load Design", "Save Page",   "Scroll Page",  "Print",
    "Go To Page",   "Clear Page",  "Text",        "Shapes",      "Cut/Paste",    "Font Editor",
    "Templates",    "Load Picture", "Options",    "Exit",
};

// Row r runs kMenuCommands[r - kMenuFirstRow].
extern const std::array<MenuCommand, kMenuCommandCount> kMenuCommands;

// The entry of a row whose command is not part of the program yet: returns at once.
void CommandNotAvailable(App& app);

}  // namespace vellomir
