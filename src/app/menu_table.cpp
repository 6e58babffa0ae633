#include "app/menu_table.h"

#include "design/design_commands.h"
#include "design/options.h"
#include "page/navigation.h"
#include "symbols/place_symbol.h"
#include "tools/picture_import.h"

namespace vellomir {

void CommandNotAvailable(App&) {}

const std::array<MenuCommand, kMenuCommandCount> kMenuCommands = {
    PlaceSymbolCommand,   // row 2: place a symbol
    NameDesignCommand,    // row 3: name the design
    LoadDesignCommand,    // row 4: load a design
    SaveCommand,          // row 5: save the current page
    ScrollCommand,        // row 6: scroll the view
    CommandNotAvailable,  // row 7: print
    PageCommand,          // row 8: go to, next or new page
    ClearCommand,         // row 9: clear the page
    CommandNotAvailable,  // row 10: text
    CommandNotAvailable,  // row 11: shapes
    CommandNotAvailable,  // row 12: cut, paste and zoom
    CommandNotAvailable,  // row 13: font editor
    CommandNotAvailable,  // row 14: template editor
    PictureImportCommand,  // row 15: load a page from a picture file
    OptionsCommand,       // row 16: options
};

}  // namespace vellomir
