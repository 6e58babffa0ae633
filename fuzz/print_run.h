// The print command run after start-up onto the captured printer, whose bytes then go through
// the virtual printer, as the "image:" destination sends them.
#pragma once

namespace vellomir::fuzz {

class FuzzMachine;

// Starts the program, inks a few lines of the page so that some bands are printed, and runs
// the print command with the model that was loaded; the printed bytes then go through a
// virtual printer.
void PrintAndInterpret(FuzzMachine& machine);

}  // namespace vellomir::fuzz
