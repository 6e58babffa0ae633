// The keys that choose a main-menu command by its row's name, for scripts built in a test:
//
//   machine.Type(MenuKeys("Print") + " Right Enter");  // from the first row, where start-up
//                                                      // leaves the bar
//   machine.Type(MenuKeys("Clear Page", "Load Design") + " \"x\"");  // after Load Design
//
// The bar stays on the row of the command chosen last, so a test that runs one command after
// another names the row it comes from. Key-script files say `@menu "Print"` instead.
#pragma once

#include <string>
#include <string_view>

#include "app/menu_table.h"

namespace vellomir::testing {

// Down or Up the shorter way round from the row named `from` to the row named `to`, then
// Enter. A name that is no row fails the test and gives no keys.
std::string MenuKeys(std::string_view to, std::string_view from = kMenuRowNames.front());

}  // namespace vellomir::testing
