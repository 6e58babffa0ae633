// The monkey's keys: an endless stream of visits to the main menu's rows, drawn from a seed.
// A visit is the keys typed inside one command (or at the exit question), biased towards the
// keys that command takes: arrows, keypad digits, function keys, Alt and Ctrl keys, typed
// names, numbers and paths, RETURN, ESC and typed-ahead keys, then ESCs to leave it. The walk
// of the menu bar to the visit's row is made separately (MenuWalk), from wherever the bar is
// believed to stand, so a run that restarts the program can walk from row 2 again.
//
//   MonkeyKeys keys(7);
//   Visit visit = keys.NextVisit();       // for example row 11: "F2" "Right" "Enter" "Esc"
//   MenuWalk(2, visit.row);               // "Down" x 9, "Enter"
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vellomir::monkey {

constexpr int kFirstRow = 2;  // the main menu's first command row
constexpr int kExitRow = 17;  // its last row: the exit, with its question

// A small, fixed generator (splitmix64), so a seed gives the same keys on every machine.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  int Below(int bound);            // 0 .. bound-1
  int Between(int low, int high);  // low .. high
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  uint64_t state_;
};

struct Visit {
  int row = kFirstRow;            // the menu row whose command takes the keys
  std::vector<std::string> keys;  // key-script tokens, one key each
  bool confirmsExit = false;      // the exit row, answered with a key other than ESC
};

class MonkeyKeys {
 public:
  explicit MonkeyKeys(uint64_t seed) : random_(seed) {}
  Visit NextVisit();

 private:
  Random random_;
};

// The tokens that move the bar from row `from` to row `to` the short way round (the bar wraps
// from row 17 to 2) and press RETURN there.
std::vector<std::string> MenuWalk(int from, int to);

}  // namespace vellomir::monkey
