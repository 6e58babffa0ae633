// The short answers the template editor and the shape import ask for on prompt row 20: "->"
// at column 18 and a line of input after it.
#pragma once

#include <string_view>

namespace vellomir {

struct App;

// Reads at most `maxChars` (1..12) characters into the shell's entry buffer, which starts
// blank; returns the count (0 for RETURN at once or ESC). The typed characters are the first
// `count` of app.shell.entry.text, blanks after them up to `maxChars`.
int ReadAnswer(App& app, int maxChars);

// The answer as typed, without the blanks that pad it.
std::string_view TypedAnswer(const App& app, int count);

}  // namespace vellomir
