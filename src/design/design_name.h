// The design's name: 8 characters padded with blanks, shared by the nine page file names.
#pragma once

#include <array>

#include "design/design_state.h"

namespace vellomir {

using DesignName = std::array<char, kDesignNameChars>;

// Whether the name names a file of the current directory and nothing else: DOS name
// characters from the first on, then only blanks. "DOG     " is one; "A\B     ", "C:X     ",
// "DOG.X   ", "A B     " and "*       " are not.
bool IsDosBaseName(const DesignName& name);

// The name becomes designName and the name part of every page file name: "DOG     " gives
// "DOG     .pg1" to "DOG     .pg9".
void GiveDesignName(DesignState& design, const DesignName& name);

}  // namespace vellomir
