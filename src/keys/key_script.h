// Key scripts: plain text naming one key press per token, for the headless runner, the window's
// --keys and the tests.
//
//   # open the second command and type a name
//   Down Enter "SAMPLE" Enter
//   @menu "Save Page"      # the keys that walk the main menu to that row and select it
//   @snap after.pbm        # a screenshot when the program next waits
//   !Esc                   # typed ahead: in the type-ahead as soon as the key before is read
//
// Tokens are separated by white space; '#' starts a comment to the end of the line (outside
// quotes). A quoted text types each of its characters (\" and \\ are the only escapes) and may
// hold blanks. Key names are matched in any case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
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

// The main menu as `@menu "ROW"` walks it: the rows' names top to bottom (the bar wraps round
// at both ends) and the row the bar is on. The bar stays where the last command was chosen,
// so a script that moves it only through @menu always knows where it is.
struct ScriptMenu {
  std::span<const std::string_view> rows;
  size_t bar = 0;  // start-up puts it on the first row
};

// The row named `name` in any case, if there is one.
std::optional<size_t> MenuRowNamed(std::span<const std::string_view> rows, std::string_view name);

// Rows to move from `from` to `to` the shorter way round: down when positive, up when
// negative (down when both ways are as long). `rowCount` is at least 1.
int MenuSteps(size_t rowCount, size_t from, size_t to);

// Appends the steps of `text` to `script`. On a fault returns false, leaves `script` (and the
// menu's bar) as it was and sets `error` to "SOURCE:LINE: what is wrong". Without a menu,
// @menu is a fault.
bool ParseKeyScript(std::string_view text, std::string_view sourceName, KeyScript& script,
                    std::string& error, ScriptMenu* menu = nullptr);

// Reads and parses the file; an unreadable file is a fault named after the file.
bool LoadKeyScript(const std::string& path, KeyScript& script, std::string& error,
                   ScriptMenu* menu = nullptr);

}  // namespace vellomir
