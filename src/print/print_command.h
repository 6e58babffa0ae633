// The print command of the main menu: the printer selection screen, then the print job or not.
#pragma once

namespace vellomir {

struct App;

// Shows the current printer and the list of models; PRINT runs the job, CANCEL does not.
// Either way the view is redrawn from the page and the menu's pointer row is as it was.
void PrintCommand(App& app);

}  // namespace vellomir
