// The main menu's place-a-symbol command.
#pragma once

namespace vellomir {

struct App;

// Picks a symbol of the active template (F1 there changes the active template for good),
// gives the view back to the page and, unless the pick was cancelled, places the symbol.
void PlaceSymbolCommand(App& app);

}  // namespace vellomir
