#include "monkey_keys.h"

#include <array>
#include <string_view>

#include "app/menu_table.h"

namespace vellomir::monkey {

uint64_t Random::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Random::Below(int bound) {
  return bound <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(bound));
}

int Random::Between(int low, int high) {
  return low + Below(high - low + 1);
}

namespace {

// The kinds of key a visit is made of.
enum Kind : uint8_t {
  kArrow,     // Left Right Up Down
  kGrey,      // Home End PgUp PgDn Ins Del
  kKeypad,    // Kp0..Kp9, KpPlus, KpMinus
  kFunction,  // F1..F10, mostly the low ones
  kAltCtrl,   // Alt with a letter or digit, Ctrl with a letter
  kName,      // a typed name, hostile ones among them
  kNumber,    // a typed number, out of range ones among them
  kPath,      // a typed path
  kChars,     // typed characters of any kind
  kEnter,
  kEsc,
  kEditing,  // Backspace, Tab, Space
  kKindCount
};

using Weights = std::array<uint8_t, kKindCount>;

// The stray keys of each command: how many (a visit of steps gets a quarter of them), and how
// likely each kind of key is. The rows are in the menu's order, as kMoves.
struct CommandMix {
  int row;
  int fewestKeys;
  int mostKeys;
  Weights weights;  // in the order of Kind
};

// Arrow Grey Keypad Function AltCtrl Name Number Path Chars Enter Esc Editing
constexpr std::array<CommandMix, kMenuCommandCount> kMixes = {{
    {2, 3, 80, {40, 3, 12, 12, 2, 0, 0, 0, 1, 8, 3, 1}},     // place a symbol
    {3, 2, 30, {3, 1, 0, 0, 2, 20, 2, 2, 10, 20, 3, 8}},     // name the design
    {4, 1, 15, {30, 4, 4, 2, 1, 0, 0, 0, 1, 20, 5, 1}},      // load a design
    {5, 0, 3, {5, 0, 0, 2, 0, 0, 0, 0, 2, 10, 10, 3}},       // save the page
    {6, 2, 40, {50, 5, 10, 2, 1, 0, 0, 0, 1, 3, 3, 1}},      // scroll the view
    {7, 0, 0, {30, 2, 2, 2, 1, 0, 0, 0, 1, 25, 10, 2}},      // print: no stray keys
    {8, 1, 8, {2, 1, 1, 1, 1, 0, 30, 0, 3, 20, 8, 3}},       // go to a page
    {9, 1, 2, {3, 0, 0, 2, 1, 0, 0, 0, 3, 5, 20, 10}},       // clear the page
    {10, 3, 90, {20, 3, 5, 4, 3, 5, 3, 1, 40, 8, 2, 10}},    // text
    {11, 3, 80, {40, 3, 15, 12, 2, 0, 0, 0, 1, 10, 3, 1}},   // shapes
    {12, 3, 80, {40, 3, 12, 14, 2, 0, 0, 0, 1, 12, 4, 1}},   // cut, paste and zoom
    {13, 3, 90, {25, 2, 4, 12, 2, 8, 10, 1, 10, 15, 4, 3}},  // font editor
    {14, 3, 100, {30, 3, 10, 14, 2, 6, 8, 1, 3, 12, 4, 2}},  // template editor
    {15, 1, 8, {25, 2, 2, 2, 1, 0, 0, 0, 1, 25, 8, 1}},      // picture import
    {16, 2, 25, {35, 1, 2, 1, 1, 2, 1, 12, 3, 15, 4, 3}},    // options
}};

// The steps a user takes in each command, as key-script tokens with blanks to fill in:
// $arrows (a few runs of one arrow), $far (a long run, to an edge of the view or the page),
// $keypad (fine moves), $downs (a few Downs or Ups), $name, $num, $size (a font's cell size,
// 1 to 40), $path, $ext, $library (a shape library's file name), $text (characters of any
// kind), $char (one), $any (a key of the command's mix). A visit strings a few of them
// together, with stray keys between.
constexpr int kMostMoves = 10;
using Moves = std::array<std::string_view, kMostMoves>;
constexpr std::array<Moves, kMenuCommandCount> kMoves = {{
    // place a symbol: the picker, another template, then the placement's keys
    {"$arrows Enter $arrows Enter", "F1 $downs Enter", "$keypad", "F1 F2 F2 $arrows Enter",
     "F5 F5 $keypad F4 Enter", "F3 F3 F3 $arrows", "$arrows Enter Esc", "$downs Enter $arrows",
     "$far $far Enter", "F2 F2 F2 F5 $far $keypad Enter"},
    // name the design: name, author, title
    {"$name Enter $text Enter $text Enter", "$name Enter", "$text Backspace Enter", "$any",
     "Enter Enter Enter", "$name Enter Esc", "$name Backspace Backspace $name Enter", "$char",
     "$name Enter Enter Enter", "Left Left $text Right Right Enter"},
    // load a design
    {"$downs Enter", "$arrows Enter", "Esc", "$downs Enter $any", "Enter", "$any", "End Enter",
     "PgDn Enter", "$far Enter", "Enter"},
    // save the page
    {"", "$any", "", "", "", "", "", "", "", ""},
    // scroll the view
    {"$arrows", "PgDn PgDn PgDn PgDn", "End End", "Home", "$keypad", "$arrows Esc", "PgUp", "$any",
     "$far", "$far $far"},
    // print: the printer list only (see kPrintEndings for the way out)
    {"$downs", "$downs Enter", "Up Up Enter", "$downs Enter $downs Enter", "Down Down Down Enter",
     "Up Enter", "$downs", "Enter", "$far Enter", "Down Enter"},
    // go to, next or new page
    {"$num Enter", "Enter", "$char Enter", "$num Enter $any", "\"2\" Enter", "\"1\" Enter", "$num",
     "Esc", "\"9\" Enter", "Enter Enter"},
    // clear the page
    {"Space", "Esc", "$any", "Enter", "Space", "Esc", "$char", "Space", "Esc", "Enter"},
    // text: type, move, another font
    {"$text", "$arrows $text", "F1 $downs Enter", "Backspace Backspace Backspace", "Enter $text",
     "$keypad $text", "$text Enter $text", "F1 Esc", "$far $far $text",
     "F1 $downs Enter $far $text Enter $text"},
    // shapes: line, box, circle
    {"$arrows", "F1 $arrows Enter", "F2 $arrows Enter", "F3 $arrows Enter",
     "$keypad F2 $keypad Enter", "F3 $arrows Esc", "F1 $keypad Enter", "$arrows F2 $arrows",
     "F3 $far $far Enter", "$far $far F1 $far Enter"},
    // cut, copy, paste and zoom
    {"F1 $arrows Enter $arrows Enter", "F3 $arrows Enter", "F2 $arrows F1 F5 Enter",
     "F4 $arrows Enter $arrows Enter Esc", "$arrows", "F3 $keypad Enter F2 $keypad Enter",
     "F2 F2 F2 $arrows Enter", "F4 Enter $keypad Enter", "$far $far F1 $far $far Enter $far Enter",
     "$far F4 $far $far Enter Esc F3 $far Enter F2 F5 F2 $far Enter"},
    // font editor: edit or create a font, a character's grid, its advance
    {"F1 $downs Enter", "F2 $name Enter $size Enter $size Enter",
     "$char $arrows Enter $arrows Enter", "F1 $char", "F2 F3 F4 F5 F6", "Esc $num Enter",
     "$char Esc Enter", "Enter", "$char $far Enter $far Enter F3 F3 F3 F5 F5 F5 Esc Enter",
     "F2 $name Enter \"4\" \"0\" Enter \"4\" \"0\" Enter $char $far Enter F4 F6 Esc $num Enter"},
    // template editor: load, edit, create, import a shape, a new template
    {"F1 $downs Enter", "F2 $arrows Enter $arrows KpPlus $arrows Esc",
     "F3 $arrows Enter $arrows Ins $arrows Esc",
     "F2 $arrows Enter F2 $library Enter $num Enter $arrows Esc", "F3 F1 $any", "F4 $name Enter",
     "F2 $arrows Enter F1", "$downs Enter $arrows", "F3 $far $far Enter $far Esc",
     "F3 F2 $library Enter $num Enter $far Enter Esc"},
    // load a picture
    {"$downs Enter", "Enter $any", "Esc", "$arrows Enter", "Enter", "$any", "Down Enter", "Enter",
     "$far Enter", "Up Enter"},
    // options: the extension, the formats, the path
    {"Enter $ext Enter", "Down Left", "Down Down Right", "Down Down Down Enter $path Enter",
     "$downs Enter $any", "Up Enter $path Enter", "$arrows", "Down Down Down Enter Esc",
     "Down Down Down Enter \"D\" \":\" Enter", "Down Down Down Enter \"C\" \":\" \"\\\\\" Enter"},
}};

// One mix and one set of steps for every command of the menu table, rows 2..16; row 17 is the
// exit. A command added to the table needs its row here.
static_assert(kMixes.size() == size_t(kMenuCommandCount) && kMoves.size() == kMixes.size());
static_assert(kFirstRow == kMenuFirstRow && kExitRow == kMenuLastRow);

constexpr std::array<std::string_view, 4> kArrows = {"Left", "Right", "Up", "Down"};
constexpr std::array<std::string_view, 6> kGreyKeys = {"Home", "End", "PgUp", "PgDn", "Ins", "Del"};
constexpr std::array<std::string_view, 3> kEditingKeys = {"Backspace", "Tab", "Space"};

// Names a user might type, and names that must be refused or kept inside the drive.
constexpr std::array<std::string_view, 34> kNames = {
    "A",    "DOG",         "PARTY",      "DEFAULT", "TEST1",  "X_Y",      "MONKEY",
    "JUNK", "PIC.MAC",     "SHAPES.LIB", "PM.LIB",  "Z9",     "ABCDEFGH", "ABCDEFGHIJK",
    "CON",  "NUL",         "LPT1",       "CLOCK$",  "AUX",    "PRN",      "..",
    ".",    "..\\X",       "A.B",        "*",       "?",      "C:X",      "\\",
    "a b",  "DEFAULT.SYM", "LEAK",       "ALIAS",   "OUT\\X", "MANY100"};

constexpr std::array<std::string_view, 16> kNumbers = {
    "0", "1", "2", "3", "8", "9", "10", "16", "40", "41", "99", "100", "255", "300", "-1", "1a"};

constexpr std::array<std::string_view, 18> kPaths = {"\\",
                                                     "D:\\",
                                                     "D:\\SUB",
                                                     "C:\\",
                                                     "A:\\",
                                                     "..",
                                                     "\\..\\..",
                                                     "SUB",
                                                     "D:SUB",
                                                     "NOWHERE",
                                                     "C:\\NOPE\\X",
                                                     "/etc",
                                                     "D:\\SUB\\..\\..",
                                                     "\\\\HOST\\SHARE",
                                                     "OUT",
                                                     "\\OUT",
                                                     "D:\\BACK",
                                                     "D:BACK\\..\\.."};

// Printable characters as the key script types them: one token per character.
std::string CharacterToken(char c) {
  if (c == '"' || c == '\\') return std::string("\"\\") + c + "\"";
  return std::string("\"") + c + "\"";
}

void TypeText(std::string_view text, std::vector<std::string>& keys) {
  for (char c : text) keys.push_back(CharacterToken(c));
}

template <size_t N>
std::string_view Pick(Random& random, const std::array<std::string_view, N>& choices) {
  return choices[size_t(random.Below(int(N)))];
}

void AddKey(Kind kind, Random& random, std::vector<std::string>& keys) {
  switch (kind) {
    case kArrow:
      keys.emplace_back(Pick(random, kArrows));
      return;
    case kGrey:
      keys.emplace_back(Pick(random, kGreyKeys));
      return;
    case kKeypad: {
      const int key = random.Below(12);
      keys.push_back(key < 10 ? std::string("Kp").append(std::to_string(key))
                     : key == 10 ? "KpPlus" : "KpMinus");
      return;
    }
    case kFunction:
      keys.push_back(std::string("F").append(
          std::to_string(random.Chance(85) ? random.Between(1, 6) : random.Between(7, 10))));
      return;
    case kAltCtrl: {
      if (random.Chance(50)) {
        constexpr std::string_view kAltKeys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        keys.push_back(std::string("Alt+") + kAltKeys[size_t(random.Below(int(kAltKeys.size())))]);
      } else {
        keys.push_back(std::string("Ctrl+") + char('A' + random.Below(26)));
      }
      return;
    }
    case kName:
      TypeText(Pick(random, kNames), keys);
      if (random.Chance(60)) keys.emplace_back("Enter");
      return;
    case kNumber:
      TypeText(Pick(random, kNumbers), keys);
      if (random.Chance(70)) keys.emplace_back("Enter");
      return;
    case kPath:
      TypeText(Pick(random, kPaths), keys);
      if (random.Chance(70)) keys.emplace_back("Enter");
      return;
    case kChars: {
      const int count = random.Chance(90) ? random.Between(1, 6) : random.Between(20, 90);
      for (int i = 0; i < count; ++i) keys.push_back(CharacterToken(char(random.Between(32, 126))));
      return;
    }
    case kEnter:
      keys.emplace_back("Enter");
      return;
    case kEsc:
      keys.emplace_back("Esc");
      return;
    case kEditing:
      keys.emplace_back(Pick(random, kEditingKeys));
      return;
    case kKindCount:
      return;
  }
}

// Files to read shapes from: both layouts, junk, files of other kinds, none.
constexpr std::array<std::string_view, 8> kLibraries = {
    "SHAPES.LIB", "PM.LIB",   "SHAPES.LIB",       "JUNK.LIB",
    "PIC.MAC",    "NONE.LIB", "D:\\SUB\\PIC.MAC", "default.sym"};

constexpr std::array<std::string_view, 8> kExtensions = {"MAC", "PG1", "SYM", "CHR",
                                                         "*",   "?",   "A",   "LIB"};

// A long run of one arrow: enough to cross the view (62 byte columns, 16 steps of 8 lines)
// and then some.
constexpr int kFarFewestKeys = 60;
constexpr int kFarMostKeys = 160;

void AddArrows(Random& random, std::vector<std::string>& keys) {
  const int runs = random.Between(1, 3);
  for (int run = 0; run < runs; ++run) {
    const std::string_view arrow = Pick(random, kArrows);
    const int count = random.Chance(80) ? random.Between(1, 8) : random.Between(9, 70);
    for (int i = 0; i < count; ++i) keys.emplace_back(arrow);
  }
}

void AddFineMoves(Random& random, std::vector<std::string>& keys) {
  constexpr std::array<std::string_view, 4> kFine = {"Kp2", "Kp4", "Kp6", "Kp8"};
  const int count = random.Between(1, 12);
  for (int i = 0; i < count; ++i) keys.emplace_back(Pick(random, kFine));
}

Kind PickKind(Random& random, const Weights& weights) {
  int total = 0;
  for (uint8_t w : weights) total += w;
  int roll = random.Below(total);
  for (int kind = 0; kind < kKindCount; ++kind) {
    if (roll < weights[size_t(kind)]) return Kind(kind);
    roll -= weights[size_t(kind)];
  }
  return kEsc;
}

// A key other than ESC answers the exit question with "exit"; ESC goes back to the menu.
Visit ExitVisit(Random& random) {
  Visit visit;
  visit.row = kExitRow;
  if (random.Chance(50)) {
    visit.keys.emplace_back("Esc");
    return visit;
  }
  constexpr std::array<Kind, 5> kAnswers = {kArrow, kFunction, kEnter, kEditing, kChars};
  AddKey(kAnswers[size_t(random.Below(int(kAnswers.size())))], random, visit.keys);
  visit.keys.resize(1);
  visit.confirmsExit = true;
  return visit;
}

// The printer selection ignores ESC and is left only through PRINT (after the print job) or
// CANCEL, from the list: Right goes to PRINT, Left to CANCEL, and on from there.
constexpr int kPrintRow = 7;
constexpr std::array<std::string_view, 6> kPrintEndings = {
    "Right Enter",       "Right Enter !Esc",      "Left Enter",
    "Right Right Enter", "Right Left Left Enter", "Right Enter"};

// Expands one move of kMoves: its tokens as they are, its blanks filled in.
void AddMove(std::string_view move, const CommandMix& mix, Random& random,
             std::vector<std::string>& keys) {
  while (!move.empty()) {
    const size_t blank = move.find(' ');
    const std::string_view token = move.substr(0, blank);
    move = blank == std::string_view::npos ? std::string_view() : move.substr(blank + 1);
    if (token.empty()) continue;
    if (token == "$arrows") {
      AddArrows(random, keys);
    } else if (token == "$far") {
      const std::string_view arrow = Pick(random, kArrows);
      const int count = random.Between(kFarFewestKeys, kFarMostKeys);
      for (int i = 0; i < count; ++i) keys.emplace_back(arrow);
    } else if (token == "$keypad") {
      AddFineMoves(random, keys);
    } else if (token == "$downs") {
      const int count = random.Between(0, 6);
      const char* key = random.Chance(80) ? "Down" : "Up";
      for (int i = 0; i < count; ++i) keys.emplace_back(key);
    } else if (token == "$name") {
      TypeText(Pick(random, kNames), keys);
    } else if (token == "$size") {
      // Asked again until it is 1..40: now and then a refused one first.
      if (random.Chance(20)) {
        TypeText(Pick(random, kNumbers), keys);
        keys.emplace_back("Enter");
      }
      TypeText(std::to_string(random.Between(1, 40)), keys);
    } else if (token == "$num") {
      TypeText(Pick(random, kNumbers), keys);
    } else if (token == "$path") {
      TypeText(Pick(random, kPaths), keys);
    } else if (token == "$library") {
      TypeText(Pick(random, kLibraries), keys);
    } else if (token == "$ext") {
      TypeText(Pick(random, kExtensions), keys);
    } else if (token == "$text") {
      const int count = random.Chance(90) ? random.Between(1, 12) : random.Between(30, 90);
      for (int i = 0; i < count; ++i) keys.push_back(CharacterToken(char(random.Between(32, 126))));
    } else if (token == "$char") {
      keys.push_back(CharacterToken(char(random.Between(32, 126))));
    } else if (token == "$any") {
      AddKey(PickKind(random, mix.weights), random, keys);
    } else {
      keys.emplace_back(token);
    }
  }
}

}  // namespace

Visit MonkeyKeys::NextVisit() {
  // Leave the program about once in 40 visits, so runs are long but restarts are tried.
  constexpr int kExitPercent = 3;
  if (random_.Chance(kExitPercent)) return ExitVisit(random_);

  const size_t command = size_t(random_.Below(int(kMixes.size())));
  const CommandMix& mix = kMixes[command];
  Visit visit;
  visit.row = mix.row;
  // A print is one pass through the selection: the list, then PRINT or CANCEL; stray keys
  // there would leave it in a state no ending fits.
  if (mix.row == kPrintRow) {
    const int moves = random_.Between(0, 3);
    for (int i = 0; i < moves; ++i) {
      AddMove(kMoves[command][size_t(random_.Below(kMostMoves))], mix, random_, visit.keys);
    }
    AddMove(Pick(random_, kPrintEndings), mix, random_, visit.keys);
    return visit;
  }
  // Mostly the steps a user takes, with stray keys between; now and then only stray keys.
  if (random_.Chance(75)) {
    const int moves = random_.Between(1, 6);
    for (int i = 0; i < moves; ++i) {
      AddMove(kMoves[command][size_t(random_.Below(kMostMoves))], mix, random_, visit.keys);
      if (random_.Chance(25)) AddKey(PickKind(random_, mix.weights), random_, visit.keys);
    }
  }
  const int count = int(visit.keys.size()) + random_.Between(mix.fewestKeys, mix.mostKeys) / 4;
  while (int(visit.keys.size()) < count) {
    const size_t before = visit.keys.size();
    AddKey(PickKind(random_, mix.weights), random_, visit.keys);
    // Now and then a key typed ahead: a status poll sees it and a flush throws it away.
    if (random_.Chance(4) && visit.keys.size() == before + 1 && visit.keys.back()[0] != '"') {
      visit.keys.back() = std::string("!").append(visit.keys.back());
    }
  }
  // Leave the command; some need more than one ESC (a prompt inside a prompt). The Left,
  // ignored by the menu, takes a printer selection that stray keys reached to CANCEL, which
  // ignores the walk's arrows and takes its RETURN.
  const int escapes = random_.Between(2, 5);
  for (int i = 0; i < escapes; ++i) visit.keys.emplace_back("Esc");
  visit.keys.emplace_back("Left");
  // Now and then undo or redo at the menu, a step or a few.
  if (random_.Chance(20)) {
    const int steps = random_.Chance(70) ? 1 : random_.Between(2, 20);
    for (int i = 0; i < steps; ++i)
      visit.keys.emplace_back(random_.Chance(70) ? "Ctrl+Z" : "Ctrl+Y");
  }
  return visit;
}

std::vector<std::string> MenuWalk(int from, int to) {
  constexpr int kRows = kExitRow - kFirstRow + 1;
  const int down = ((to - from) % kRows + kRows) % kRows;
  std::vector<std::string> keys;
  if (down <= kRows - down) {
    keys.assign(size_t(down), "Down");
  } else {
    keys.assign(size_t(kRows - down), "Up");
  }
  keys.emplace_back("Enter");
  return keys;
}

}  // namespace vellomir::monkey
