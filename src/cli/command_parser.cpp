#include "cli/command_parser.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "cli/exit_status.h"

namespace vellomir {
namespace {

constexpr size_t kNameColumn = 22;  // where the descriptions of a help text begin
constexpr char kHelpNames[] = "--help,-h";

// A fault found while the values are taken; its text is the message as it is shown.
class CommandFault : public CLI::Error {
 public:
  explicit CommandFault(const std::string& what) : CLI::Error("CommandFault", what) {}
};

// "-o,--output" as the help shows it: "-o, --output".
std::string ShownNames(const std::string& names) {
  std::string shown;
  for (char c : names) shown += c == ',' ? std::string(", ") : std::string(1, c);
  return shown;
}

// The name of an option in messages: its first long name, else its short one.
std::string MessageName(const std::string& names) {
  const size_t longName = names.find("--");
  if (longName != std::string::npos)
    return names.substr(longName, names.find(',', longName) - longName);
  return names.substr(0, names.find(','));
}

bool TakesValue(const CLI::Option& option) {
  return option.get_items_expected_max() > 0;
}

}  // namespace

CommandParser::CommandParser(std::string command, std::vector<std::string> usage, std::string about,
                             std::string footer)
    : command_(std::move(command)),
      usage_(std::move(usage)),
      about_(std::move(about)),
      footer_(std::move(footer)),
      app_(std::make_unique<CLI::App>()) {
  app_->name(command_);
  app_->set_help_flag();  // the help is this parser's own, below
  app_->allow_extras();   // unknown options are told in this parser's words
  app_->add_option("words", words_);
  app_->add_flag_callback(kHelpNames, [this] { helpWanted_ = true; });
}

CommandParser::~CommandParser() = default;

void CommandParser::AddValue(const std::string& names, const std::string& valueName,
                             const std::string& help, Take take) {
  const std::string name = MessageName(names);
  app_->add_option(names)
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->each([name, take = std::move(take)](const std::string& value) {
        if (value.empty()) throw CommandFault(name + " needs a value");
        if (const std::string fault = take(value); !fault.empty()) throw CommandFault(fault);
      });
  entries_.emplace_back(ShownNames(names) + " " + valueName, help);
}

void CommandParser::AddFlag(const std::string& names, const std::string& help,
                            std::function<void()> set) {
  app_->add_flag_callback(names, std::move(set));
  entries_.emplace_back(ShownNames(names), help);
}

std::string CommandParser::ValueGivenWrongly(int argc, const char* const* argv) const {
  // CLI11 would take "--keys=" as "--keys" and the next word, and "--headless=true" as
  // "--headless"; a value given with '=' belongs to an option that takes one, and is not empty.
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word.size() < 2 || word[0] != '-') continue;
    const bool longName = word[1] == '-';
    const size_t equals = longName ? word.find('=') : std::string::npos;
    const std::string name = longName ? word.substr(0, equals) : word.substr(0, 2);
    const CLI::Option* option = app_->get_option_no_throw(name);
    if (!option) continue;
    if (equals != std::string::npos) {
      if (!TakesValue(*option)) return name + " takes no value";
      if (equals + 1 == word.size()) return name + " needs a value";
    } else if (TakesValue(*option) && (longName || word.size() == 2)) {
      ++i;  // the option's value, whatever it looks like
    }
  }
  return {};
}

CommandParser::Parsed CommandParser::Parse(int argc, const char* const* argv,
                                           std::vector<std::string>& words, std::string& fault) {
  fault = ValueGivenWrongly(argc, argv);
  if (fault.empty()) {
    try {
      app_->parse(argc, argv);
    } catch (const CommandFault& taken) {
      fault = taken.what();
    } catch (const CLI::ArgumentMismatch&) {
      // The words ran out: the option is the last of them.
      fault = std::string(argv[argc - 1]) + " needs a value";
    } catch (const CLI::Error& other) {
      fault = other.what();
    }
  }
  if (fault.empty()) {
    // CLI11 leaves unknown options aside, and takes words like "---x" or "-1" for words.
    std::vector<std::string> unknown = app_->remaining();
    for (const std::string& word : words_) {
      if (word.size() > 1 && word[0] == '-') unknown.push_back(word);
    }
    if (!unknown.empty()) {
      const std::string& word = unknown.front();
      fault =
          "unknown option " + word.substr(0, word.starts_with("--") ? word.find('=') : word.npos);
    }
  }
  if (!fault.empty()) return Parsed::Fault;
  if (helpWanted_) return Parsed::Help;
  words = words_;
  return Parsed::Run;
}

std::optional<int> CommandParser::ParseOrFinish(int argc, const char* const* argv,
                                                std::vector<std::string>& words) {
  std::string fault;
  switch (Parse(argc, argv, words, fault)) {
    case Parsed::Help:
      std::fputs(Help().c_str(), stdout);
      return kExitDone;
    case Parsed::Fault:
      return Refuse(fault);
    case Parsed::Run:
      break;
  }
  return std::nullopt;
}

std::string CommandParser::Help() const {
  std::string help = "Usage: " + usage_.front() + "\n";
  for (size_t i = 1; i < usage_.size(); ++i) help += "       " + usage_[i] + "\n";
  help += about_ + "\n";
  for (const auto& [name, description] : entries_) help += HelpEntry(name, description);
  help += HelpEntry(ShownNames(kHelpNames), "show this text");
  if (!footer_.empty()) help += "\n" + footer_;
  return help;
}

int CommandParser::Refuse(const std::string& fault) const {
  return RefuseUsage(command_, fault);
}

int RefuseUsage(std::string_view command, std::string_view fault) {
  const std::string name(command);
  std::fprintf(stderr, "%s: %.*s\nTry '%s --help'.\n", name.c_str(), int(fault.size()),
               fault.data(), name.c_str());
  return kExitBadUsage;
}

bool ReadWholeNumber(std::string_view text, int64_t least, int64_t most, int64_t& number) {
  constexpr size_t kMostDigits = 12;  // far below the overflow of int64_t
  if (text.empty() || text.size() > kMostDigits) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < least || value > most) return false;
  number = value;
  return true;
}

std::string WholeNumberFault(std::string_view name, std::string_view text, int64_t least,
                             int64_t most) {
  return std::string(name) + " needs a whole number from " + std::to_string(least) + " to " +
         std::to_string(most) + ", not '" + std::string(text) + "'";
}

std::string HelpEntry(std::string_view name, std::string_view description) {
  std::string entry = "  " + std::string(name);
  if (entry.size() >= kNameColumn) {
    entry += "\n" + std::string(kNameColumn, ' ');
  } else {
    entry.resize(kNameColumn, ' ');
  }
  for (char c : description) {
    entry += c;
    if (c == '\n') entry += std::string(kNameColumn, ' ');
  }
  return entry + "\n";
}

}  // namespace vellomir
