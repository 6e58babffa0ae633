// Ending the program: the confirmation asked on the menu's last row, and the way back to the
// text screen and to the drive and directory where the program was started.
#pragma once

namespace vellomir {

struct App;
class Platform;

enum class ExitChoice { Abort, Exit };

// Blanks the prompt rows and asks on row 20; ESC aborts, any other key exits. The
// type-ahead is flushed first, so only a key typed after the question counts.
ExitChoice ConfirmExit(Platform& platform);

// Text mode 3, the start drive selected, and the start directory made current on it (taken
// from the root; a change that fails is ignored and leaves the root or the drive as it is).
void EndProgram(App& app);

}  // namespace vellomir
