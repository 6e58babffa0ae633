// The main menu's design commands: name the design (row 3), load a design (row 4) and save
// the current page (row 5).
#pragma once

#include "design/design_name.h"

namespace vellomir {

struct App;

// Lists the designs, then asks for the name, the author and the title. A name whose page 1
// file exists is questioned: ESC leaves the design without a name. A new name starts the
// design over as one page.
void NameDesignCommand(App& app);
// Picks a design by its page 1 file, counts its pages (page files 1, 2, ... without a gap)
// and loads page 1.
void LoadDesignCommand(App& app);
// Load Design's reading once the design is chosen: `name` becomes the design's, its pages are
// counted and page `page` (1..9) is loaded, or page 1 when `page` is not among the pages
// counted. The view is reset, not refreshed.
void LoadDesign(App& app, const DesignName& name, int page);
// Saves the current page to its page file, or says why it cannot.
void SaveCommand(App& app);

}  // namespace vellomir
