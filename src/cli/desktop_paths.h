// Where an installed vellomir finds its resources, and where it keeps the designs of a user who
// starts it from the desktop.
#pragma once

#include <string>

namespace vellomir {

// The resources installed beside the running binary: PREFIX/share/vellomir for
// PREFIX/bin/vellomir, found through /proc/self/exe so that an install to any prefix works.
// Empty when that folder is not there (as for the binary in the build tree).
std::string ResourcesBesideProgram();

// True when the current folder is the home folder, as it is for a program started from the
// desktop's menu; designs then go to DesignsFolder() rather than into the home folder's root.
bool StartedInHomeFolder();

// $XDG_DOCUMENTS_DIR/Vellomir, the documents folder taken from the environment or else from
// the user's user-dirs.dirs; ~/Vellomir when there is none. Not made here.
std::string DesignsFolder();

}  // namespace vellomir
