// The options of vellomir and of each subcommand, read by CLI11 with one help format and one
// error form: "vellomir convert: WHAT" and "Try 'vellomir convert --help'." on the standard
// error, status 2. A command adds its options with the checks of their values, parses, and
// judges the words that are no options itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CLI {
class App;
}

namespace vellomir {

class CommandParser {
 public:
  // `command` is "vellomir" or "vellomir NAME"; `usage` the forms of the command after the
  // word "Usage:"; `about` what it does, `footer` what follows the options (the exit status).
  CommandParser(std::string command, std::vector<std::string> usage, std::string about,
                std::string footer);
  ~CommandParser();
  CommandParser(const CommandParser&) = delete;
  CommandParser& operator=(const CommandParser&) = delete;

  // Gets each value of an option, in order; returns what is wrong with it, or "".
  using Take = std::function<std::string(const std::string& value)>;

  // `names` as "--keys" or "-o,--output"; the value is shown as `valueName`. An empty value is
  // refused before `take` sees it; given again, the option takes each value in turn.
  void AddValue(const std::string& names, const std::string& valueName, const std::string& help,
                Take take);
  void AddFlag(const std::string& names, const std::string& help, std::function<void()> set);

  enum class Parsed : uint8_t { Run, Help, Fault };

  // argv[0] is the command's own word. On Run `words` holds the other words in order; on
  // Fault `fault` says what is wrong.
  Parsed Parse(int argc, const char* const* argv, std::vector<std::string>& words,
               std::string& fault);

  // Parse for a subcommand: on --help the help is printed, on a fault it is refused, and the
  // exit status is returned; nothing when the command is to run on `words`.
  std::optional<int> ParseOrFinish(int argc, const char* const* argv,
                                   std::vector<std::string>& words);

  std::string Help() const;

  // Says the fault in the error form; returns the bad-usage status.
  int Refuse(const std::string& fault) const;

 private:
  // A value given with '=' to an option that takes none, or an empty one; "" when none is.
  std::string ValueGivenWrongly(int argc, const char* const* argv) const;

  std::string command_;
  std::vector<std::string> usage_;
  std::string about_;
  std::string footer_;
  std::vector<std::pair<std::string, std::string>> entries_;  // the help's, in order
  std::vector<std::string> words_;                            // the words that are no options
  bool helpWanted_ = false;
  std::unique_ptr<CLI::App> app_;
};

// Says `fault` in the error form of `command` ("vellomir" or "vellomir NAME") on the standard
// error; returns the bad-usage status.
int RefuseUsage(std::string_view command, std::string_view fault);

// A whole number, digits only (at most 12), from `least` to `most`; false if `text` is not one.
bool ReadWholeNumber(std::string_view text, int64_t least, int64_t most, int64_t& number);

// The fault of a value that is no such number: "NAME needs a whole number from L to M, not 'X'".
std::string WholeNumberFault(std::string_view name, std::string_view text, int64_t least,
                             int64_t most);

// One entry of a help text: `name` in the options' column, `description` beside it (under it,
// when the name is too long), each further line of it indented as far.
std::string HelpEntry(std::string_view name, std::string_view description);

}  // namespace vellomir
