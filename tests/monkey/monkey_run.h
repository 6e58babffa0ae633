// The monkey: the keys of MonkeyKeys typed into vellomir run headless on a temporary drive,
// run after run. A run takes up to `runKeys` keys, starting each visit with the walk of the
// menu bar from where it stands; it ends when its keys run out or when they confirm the exit,
// and the next run starts the program afresh with the following visit. Each visit is marked
// by a text screenshot (@snap), so a run that ended before its keys did is known, and goes on
// after the last visit it reached.
//
// A run fails the monkey when the program crashes or is killed, ends with a status other than
// 0, says anything on its standard error (a sanitizer report, say), fails its start on files
// it wrote itself, outlasts the time-out, leaves anything new or changed under the root
// outside the drives, or makes a file on them that is no page, template or font (a temporary
// file left by a save, a name cut short). The failing run's keys and its drives as they were
// before it are kept with a script that replays it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace vellomir::monkey {

struct MonkeyOptions {
  std::filesystem::path vellomir;   // the program under test
  std::filesystem::path resources;  // its built resource files, copied onto drive C:
  std::filesystem::path fixtures;   // tests/fixtures: design pages for the drive
  uint64_t seed = 1;
  uint64_t keys = 3000;            // keys to type in all
  int runKeys = 1500;              // keys per run at most (a run ends after a whole visit)
  uint64_t longRunKeys = 100000;   // keys of a run that never confirms the exit, at most
  int timeoutSeconds = 120;        // per run (a long run: per runKeys of its keys)
  bool stallingPrinters = false;   // some runs print to a FIFO that no one reads
  std::filesystem::path work;      // where the temporary root is made
  std::filesystem::path failures;  // where failing runs are kept
  bool keepGoing = false;          // go on after a failure
};

// Exit status of the monkey: 0 clean, 1 a run failed, 2 the root could not be made.
int RunMonkey(const MonkeyOptions& options, std::ostream& log);

// The first `keys` keys for `seed` as one key script, the bar walked from row 2 and never
// restarted: the generator on its own, for a look or for a replay in the window.
std::string MonkeyScript(uint64_t seed, uint64_t keys);

}  // namespace vellomir::monkey
