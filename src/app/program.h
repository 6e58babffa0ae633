// The program as a whole: start-up, the main menu and the exit. Returns when the user has
// confirmed the exit or a failed start has been acknowledged; the host's HostStop may end it
// earlier.
#pragma once

namespace vellomir {

class Platform;

void RunProgram(Platform& platform);

}  // namespace vellomir
