#include "app/menu_table.h"

#include "design/design_commands.h"
#include "design/options.h"
#include "fonts/font_editor.h"
#include "design/navigation.h"
#include "print/print_command.h"
#include "symbols/place_symbol.h"
#include "symbols/template_editor.h"
#include "tools/cut_paste.h"
#include "tools/picture_import.h"
#include "tools/shapes_tool.h"
#include "tools/text_tool.h"

namespace vellomir {

void CommandNotAvailable(App&) {}

const std::array<MenuCommand, kMenuCommandCount> kMenuCommands = {
    PlaceSymbolCommand,    // row 2: place a symbol
    NameDesignCommand,     // row 3: name the design
    LoadDesignCommand,     // row 4: load a design
    SaveCommand,           // row 5: save the current page
    ScrollCommand,         // row 6: scroll the view
    PrintCommand,          // row 7: print
    PageCommand,           // row 8: go to, next or new page
    ClearCommand,          // row 9: clear the page
    TextToolCommand,       // row 10: text
    ShapesCommand,         // row 11: shapes
    CutPasteCommand,       // row 12: cut, copy, paste and zoom
    FontEditorCommand,     // row 13: font editor
    TemplateCommand,       // row 14: template editor
    PictureImportCommand,  // row 15: load a page from a picture file
    OptionsCommand,        // row 16: options
};

}  // namespace vellomir
