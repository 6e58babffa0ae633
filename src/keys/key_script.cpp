#include "keys/key_script.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "keys/pc_keys.h"
#include "files/screenshot.h"

namespace vellomir {

namespace {

constexpr uint32_t kLongestWaitMillis = 3'600'000;  // an hour: longer is surely a typing slip

bool StartsWithWord(std::string_view token, std::string_view prefix) {
  if (token.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(token[i])) !=
        std::tolower(static_cast<unsigned char>(prefix[i]))) {
      return false;
    }
  }
  return true;
}

bool SameWords(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithWord(a, b);
}

std::string RowList(std::span<const std::string_view> rows) {
  std::string list;
  for (std::string_view row : rows) {
    if (!list.empty()) list += ", ";
    list += row;
  }
  return list;
}

std::string Printable(char character) {
  auto byte = static_cast<unsigned char>(character);
  if (byte >= 32 && byte < 127) return std::string(1, character);
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
}

// Walks the text token by token, keeping the line number for messages.
class ScriptReader {
 public:
  ScriptReader(std::string_view text, std::string_view sourceName, const ScriptMenu* menu)
      : text_(text), sourceName_(sourceName) {
    if (menu) menu_ = *menu;
  }

  bool Read(KeyScript& steps) {
    while (NextToken()) {
      if (!Interpret(steps)) return false;
    }
    return error_.empty();
  }

  const std::string& Error() const { return error_; }
  // Where the script leaves the menu's bar.
  size_t MenuBar() const { return menu_ ? menu_->bar : 0; }

 private:
  // The token as written: a word, or a quoted text with its escapes resolved.
  struct Token {
    std::string text;
    bool quoted = false;
    bool typedAhead = false;
    int line = 0;
  };

  bool Fail(int line, const std::string& what) {
    error_ = std::string(sourceName_) + ":" + std::to_string(line) + ": " + what;
    return false;
  }

  void SkipBlanksAndComments() {
    while (position_ < text_.size()) {
      char c = text_[position_];
      if (c == '\n') {
        ++line_;
        ++position_;
      } else if (c == '#') {
        while (position_ < text_.size() && text_[position_] != '\n') ++position_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++position_;
      } else {
        return;
      }
    }
  }

  // Fills token_; false at the end of the text or on a fault (error_ set).
  bool NextToken() {
    SkipBlanksAndComments();
    if (position_ >= text_.size()) return false;
    token_ = Token{};
    token_.line = line_;
    if (text_[position_] == '!') {
      token_.typedAhead = true;
      ++position_;
    }
    if (position_ < text_.size() && text_[position_] == '"') return ReadQuoted();
    while (position_ < text_.size()) {
      char c = text_[position_];
      if (std::isspace(static_cast<unsigned char>(c)) || c == '#') break;
      token_.text += c;
      ++position_;
    }
    if (token_.text.empty()) return Fail(token_.line, "'!' must be followed by a key");
    return true;
  }

  bool ReadQuoted() {
    token_.quoted = true;
    ++position_;  // the opening quote
    while (position_ < text_.size()) {
      char c = text_[position_++];
      if (c == '"') return true;
      if (c == '\n') break;
      if (c == '\\') {
        if (position_ >= text_.size()) break;
        char escaped = text_[position_++];
        if (escaped != '"' && escaped != '\\') {
          return Fail(line_, "unknown escape '\\" + Printable(escaped) +
                                 "' in a text (only \\\" and \\\\)");
        }
        c = escaped;
      }
      token_.text += c;
    }
    return Fail(token_.line, "text without its closing '\"'");
  }

  bool Interpret(KeyScript& steps) {
    const Token token = token_;
    if (token.quoted) return AddText(token, steps);
    if (token.text[0] == '@') {
      if (token.typedAhead) return Fail(token.line, "'!' cannot stand before " + token.text);
      return AddDirective(token, steps);
    }
    auto key = KeyOfWord(token.text);
    if (!key) return Fail(token.line, "unknown key '" + token.text + "'");
    AddKey(*key, token, steps);
    return true;
  }

  static std::optional<Key> KeyOfWord(std::string_view word) {
    if (auto named = NamedKey(word)) return named;
    if (word.size() == 5 && StartsWithWord(word, "Alt+")) return AltKey(word[4]);
    if (word.size() == 6 && StartsWithWord(word, "Ctrl+")) return CtrlKey(word[5]);
    return std::nullopt;
  }

  static void AddKey(Key key, const Token& token, KeyScript& steps) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::Key;
    step.key = key;
    step.typing = token.typedAhead ? Typing::Ahead : Typing::WhenAsked;
    step.line = token.line;
    steps.push_back(step);
  }

  bool AddText(const Token& token, KeyScript& steps) {
    for (char c : token.text) {
      auto key = TypedCharacterKey(c);
      if (!key) return Fail(token.line, "no key types the character '" + Printable(c) + "'");
      AddKey(*key, token, steps);
    }
    return true;
  }

  bool AddDirective(const Token& token, KeyScript& steps) {
    ScriptStep step;
    step.line = token.line;
    if (token.text == "@snap") {
      if (!NextArgument(token)) return Fail(token.line, "@snap needs a file name");
      if (!ScreenshotFormatOf(token_.text)) {
        return Fail(token.line,
                    "@snap " + token_.text + ": unknown picture format (use .png, .pbm or .txt)");
      }
      step.kind = ScriptStep::Kind::Snap;
      step.snapPath = token_.text;
    } else if (token.text == "@wait") {
      if (!NextArgument(token) || !ParseMillis(token_.text, step.waitMillis)) {
        return Fail(token.line, "@wait needs a number of milliseconds (up to " +
                                    std::to_string(kLongestWaitMillis) + ")");
      }
      step.kind = ScriptStep::Kind::Wait;
    } else if (token.text == "@menu") {
      return AddMenuWalk(token, steps);
    } else {
      return Fail(token.line, "unknown directive '" + token.text + "' (@snap, @wait or @menu)");
    }
    steps.push_back(step);
    return true;
  }

  // The keys a user presses at the main menu to choose the row: Down or Up the shorter way
  // round, then Enter.
  bool AddMenuWalk(const Token& token, KeyScript& steps) {
    if (!menu_) return Fail(token.line, "@menu: no main menu to walk here");
    if (!NextArgument(token)) return Fail(token.line, "@menu needs the name of a menu row");
    const std::optional<size_t> row = MenuRowNamed(menu_->rows, token_.text);
    if (!row) {
      return Fail(token.line, "@menu \"" + token_.text + "\": no such menu row (" +
                                  RowList(menu_->rows) + ")");
    }
    const int moves = MenuSteps(menu_->rows.size(), menu_->bar, *row);
    const Key move = *NamedKey(moves > 0 ? "Down" : "Up");
    for (int i = 0; i < std::abs(moves); ++i) AddKey(move, token, steps);
    AddKey(*NamedKey("Enter"), token, steps);
    menu_->bar = *row;
    return true;
  }

  // The argument of a directive: the next token, on the directive's line.
  bool NextArgument(const Token& directive) {
    if (!NextToken()) return false;
    return token_.line == directive.line && !token_.typedAhead;
  }

  static bool ParseMillis(std::string_view digits, uint32_t& millis) {
    if (digits.empty() || digits.size() > 7) return false;
    uint32_t value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + uint32_t(c - '0');
    }
    if (value > kLongestWaitMillis) return false;
    millis = value;
    return true;
  }

  std::string_view text_;
  std::string_view sourceName_;
  size_t position_ = 0;
  int line_ = 1;
  Token token_;
  std::string error_;
  std::optional<ScriptMenu> menu_;
};

}  // namespace

std::optional<size_t> MenuRowNamed(std::span<const std::string_view> rows, std::string_view name) {
  for (size_t row = 0; row < rows.size(); ++row) {
    if (SameWords(rows[row], name)) return row;
  }
  return std::nullopt;
}

int MenuSteps(size_t rowCount, size_t from, size_t to) {
  const int down = int((to % rowCount + rowCount - from % rowCount) % rowCount);
  return down <= int(rowCount) - down ? down : down - int(rowCount);
}

bool ParseKeyScript(std::string_view text, std::string_view sourceName, KeyScript& script,
                    std::string& error, ScriptMenu* menu) {
  KeyScript steps;
  ScriptReader reader(text, sourceName, menu);
  if (!reader.Read(steps)) {
    error = reader.Error();
    return false;
  }
  script.insert(script.end(), steps.begin(), steps.end());
  if (menu) menu->bar = reader.MenuBar();
  return true;
}

bool LoadKeyScript(const std::string& path, KeyScript& script, std::string& error,
                   ScriptMenu* menu) {
  std::error_code ignored;
  std::ifstream in;
  if (!std::filesystem::is_directory(path, ignored)) in.open(path, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), {});
  if (!in.is_open() || in.bad()) {
    error = path + ": cannot read the key script";
    return false;
  }
  return ParseKeyScript(text, path, script, error, menu);
}

}  // namespace vellomir
