/*
 * Runs the picker, then redraws the page whether or not a symbol was chosen, since the picker
 * leaves the template's picture showing.
 */
#include "symbols/place_symbol.h"

#include "page/view.h"
#include "app/app.h"
#include "symbols/placement.h"
#include "symbols/symbol_picker.h"

namespace vellomir {

void PlaceSymbolCommand(App& app) {
  const Pick pick = PickSymbol(app);
  RefreshView(app, Refresh::Plain);
  if (pick == Pick::Chosen) PlaceHeldImage(app);
}

}  // namespace vellomir
