// The design's name: 8 characters padded with blanks, shared by the nine page file names.
#pragma once

#include <array>

#include "design/design_state.h"

namespace vellomir {

using DesignName = std::array<char, kDesignNameChars>;

// Whether the name can name page files: the file layer's name characters from the first on,
// then only blanks, and no device. "DOG     " is one; "A\B     ", "C:X     ", "DOG.X   ",
// "A B     ", "*       ", "CON     " and blanks alone are not.
bool IsValidDesignName(const DesignName& name);

// The name becomes designName and the name part of every page file name: "DOG     " gives
// "DOG     .pg1" to "DOG     .pg9".
void GiveDesignName(DesignState& design, const DesignName& name);

}  // namespace vellomir
