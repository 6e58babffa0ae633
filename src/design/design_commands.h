// The main menu's design commands: name the design (row 3), load a design (row 4) and save
// the current page (row 5).
#pragma once

namespace vellomir {

struct App;

// Lists the designs, then asks for the name, the author and the title. A name whose page 1
// file exists is questioned: ESC leaves the design without a name. A new name starts the
// design over as one page.
void NameDesignCommand(App& app);
// Picks a design by its page 1 file, counts its pages (page files 1, 2, ... without a gap)
// and loads page 1.
void LoadDesignCommand(App& app);
// Saves the current page to its page file, or says why it cannot.
void SaveCommand(App& app);

}  // namespace vellomir
