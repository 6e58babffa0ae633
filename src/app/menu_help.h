// F1 at the main menu: the highlighted row's help on the three prompt rows, what the command
// does and its keys; F1 again shows the keys that work everywhere, and F1 once more the row's
// help again. The help stays until another key, which the menu then takes as usual.
//
// The texts are the resource file "help.dat" (resources/help.txt): kHelpPageCount pages of
// three rows of kPromptWidth characters, blank-padded, one page per menu row in the menu's
// order (row r is page r - 2), then the page of the keys. Like every resource it is looked
// up in the current directory first, then in the resources folder; it is read at each F1, so
// a missing file costs only the help, which then says so.
#pragma once

#include "platform/platform.h"
#include "shell/screen_layout.h"

namespace vellomir {

struct App;

constexpr int kHelpRows = 3;
constexpr int kHelpPageBytes = kHelpRows * kPromptWidth;  // 183
constexpr int kKeysHelpPage = kMenuLastRow - kMenuFirstRow + 1;  // 16, after the rows'
constexpr int kHelpPageCount = kKeysHelpPage + 1;                // 17: 3,111 bytes
constexpr char kHelpFileName[] = "help    .dat";

// Shows the help of the bar's row on prompt rows 19 to 21 and waits; returns the first key
// that is not F1, leaving the help on the rows for the caller to replace.
Key ShowHelpUntilOtherKey(App& app);

}  // namespace vellomir
