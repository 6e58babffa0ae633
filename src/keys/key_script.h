// Key scripts: plain text naming one key press per token, for the headless runner, the window's
// --keys and the tests.
//
//   # open the second command and type a name
//   Down Down Enter "SAMPLE" Enter
//   @snap after.pbm        # a screenshot when the program next waits
//   !Esc                   # typed ahead: in the type-ahead as soon as the key before is read
//
// Tokens are separated by white space; '#' starts a comment to the end of the line (outside
// quotes). A quoted text types each of its characters (\" and \\ are the only escapes) and may
// hold blanks. Key names are matched in any case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_interfaces.h"

namespace vellomir {

// When a script key enters the type-ahead.
enum class Typing : uint8_t {
  WhenAsked,  // only when the program waits for a key
  Ahead,      // as soon as the key before it has been read ('!')
};

struct ScriptStep {
  enum class Kind : uint8_t { Key, Snap, Wait };
  Kind kind = Kind::Key;
  Key key;
  Typing typing = Typing::WhenAsked;
  std::string snapPath;     // Snap: the screenshot file
  uint32_t waitMillis = 0;  // Wait: the pause before the next key (window only)
  int line = 0;             // where the step was written, counted from 1
};

using KeyScript = std::vector<ScriptStep>;

// Appends the steps of `text` to `script`. On a fault returns false, leaves `script` as it
// was and sets `error` to "SOURCE:LINE: what is wrong".
bool ParseKeyScript(std::string_view text, std::string_view sourceName, KeyScript& script,
                    std::string& error);

// Reads and parses the file; an unreadable file is a fault named after the file.
bool LoadKeyScript(const std::string& path, KeyScript& script, std::string& error);

}  // namespace vellomir
