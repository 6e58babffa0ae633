#include "monkey_run.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <vector>

#include "monkey_drive.h"
#include "monkey_keys.h"
#include "monkey_process.h"

namespace vellomir::monkey {

namespace {

// The drives are put back when the saves have made them this big.
constexpr uint64_t kMostDriveBytes = 16u << 20;
constexpr uint64_t kMostDriveFiles = 400;
// What a start on broken files shows (the start-up's failure messages).
constexpr std::string_view kFailedStart = "I am unable to continue without";
// What the main menu shows: a visit that starts there walks to the row it means.
constexpr std::string_view kMenuPrompt =
    "Use arrow keys to position pointer, press [RETURN] to select.";

// A file that is missing or cannot be opened gives an empty string; RunChunk relies on this to
// pass over marks that were never written.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AppendKeys(std::string& script, const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    script += key;
    script += ' ';
  }
  script += '\n';
}

// The visits of one seed, made as far as they are asked for.
class VisitStream {
 public:
  explicit VisitStream(uint64_t seed) : keys_(seed) {}
  // Visits are kept because a run that ends early sends the next chunk back to an index already
  // generated, and the generator cannot step back. The reference holds only until a later call
  // grows the vector.
  const Visit& At(size_t index) {
    while (visits_.size() <= index) visits_.push_back(keys_.NextVisit());
    return visits_[index];
  }

 private:
  MonkeyKeys keys_;
  std::vector<Visit> visits_;
};

// One run's keys: visits first..last, each behind its marker.
struct Chunk {
  size_t first = 0;
  size_t last = 0;
  std::vector<uint64_t> keysThrough;  // keys typed up to the end of each visit
  bool endsInExit = false;
  std::string script;   // with the markers
  std::string replay;   // the same keys without them
  std::string printer;  // the --printer destination of the run
  bool longRun = false;
  bool failingPrinter = false;  // the printer fails: its report at the end is due
};

// Named by the visit's index in the whole stream, not in the chunk, so a finding's visit number
// can be matched with the replay's comments.
fs::path MarkOf(const MonkeyRoot& root, size_t visit) {
  return root.Marks() / ("visit-" + std::to_string(visit) + ".txt");
}
fs::path EndMark(const MonkeyRoot& root) {
  return root.Marks() / "end.txt";
}

// The printers of the runs in turn: most print to the virtual printer, the others to a
// destination that fails, so the printer's fault prompt is answered too: a full disk, a
// command that exits at once, one that takes nothing for a few seconds and then exits, and
// (with --stalling-printers) a FIFO that no one reads.
constexpr uint64_t kPrinterTurns = 8;
std::string RunPrinter(uint64_t runNumber, const MonkeyRoot& root, bool stalling) {
  switch (runNumber % kPrinterTurns) {
    case 1: return stalling ? "device:" + root.Fifo().string() : "image:" + root.Printer().string();
    case 3: return "device:/dev/full";
    case 5: return "pipe:true";
    case 7: return "pipe:sleep 3";
    default: return "image:" + root.Printer().string();
  }
}

// One run in kLongRuns never confirms the exit (its visits to the exit question are left out)
// and takes up to MonkeyOptions::longRunKeys keys, for the long-lived state: the undo
// history's full ring, a held image, a design of nine pages.
constexpr uint64_t kLongRuns = 4;

bool IsLongRun(uint64_t runNumber) { return runNumber % kLongRuns == kLongRuns - 1; }

Chunk MakeChunk(VisitStream& visits, size_t first, uint64_t keysLeft,
                const MonkeyOptions& options, uint64_t runNumber, const MonkeyRoot& root) {
  Chunk chunk;
  chunk.first = first;
  chunk.printer = RunPrinter(runNumber, root, options.stallingPrinters);
  chunk.failingPrinter = !chunk.printer.starts_with("image:");
  const bool longRun = IsLongRun(runNumber);
  chunk.longRun = longRun;
  const uint64_t runKeys = longRun ? options.longRunKeys : uint64_t(options.runKeys);
  int row = kFirstRow;  // a fresh program's bar
  uint64_t keys = 0;
  for (size_t index = first;; ++index) {
    const Visit& visit = visits.At(index);
    chunk.last = index;
    if (longRun && visit.confirmsExit) {
      chunk.keysThrough.push_back(keys);  // left out: no keys of its own
      continue;
    }
    const std::vector<std::string> walk = MenuWalk(row, visit.row);
    chunk.script += "@snap " + MarkOf(root, index).string() + "\n";
    chunk.replay +=
        "# visit " + std::to_string(index) + ", row " + std::to_string(visit.row) + "\n";
    AppendKeys(chunk.script, walk);
    AppendKeys(chunk.script, visit.keys);
    AppendKeys(chunk.replay, walk);
    AppendKeys(chunk.replay, visit.keys);
    keys += walk.size() + visit.keys.size();
    chunk.keysThrough.push_back(keys);
    row = visit.row;
    if (visit.confirmsExit) {
      chunk.endsInExit = true;
      break;
    }
    if (keys >= runKeys || keys >= keysLeft) break;
  }
  chunk.script += "@snap " + EndMark(root).string() + "\n";
  return chunk;
}

// Takes the lines in which the program reports its printer's failure out of `said`; true when
// there was one.
bool RemovePrinterReports(std::string& said) {
  constexpr std::string_view kPrinterReport = "vellomir: printer ";
  std::string others;
  bool found = false;
  std::istringstream lines(said);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(kPrinterReport)) {
      found = true;
    } else {
      others += line + "\n";
    }
  }
  said = others;
  return found;
}

// Empties the folder but keeps it, since the next run writes into it again. A missing folder gives
// an empty loop.
void ClearFolder(const fs::path& folder) {
  std::error_code ignored;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
    fs::remove_all(entry.path(), ignored);
  }
}

struct Tally {
  uint64_t keys = 0;
  uint64_t runs = 0;
  uint64_t exits = 0;     // runs ended by the keys' own exit
  uint64_t cutShort = 0;  // runs the program left before the keys meant it to
  uint64_t refills = 0;   // drives put back
  uint64_t visits = 0;    // visits begun
  uint64_t atMenu = 0;    // of them, begun at the main menu
  uint64_t failures = 0;
  double longestRunSeconds = 0;
  uint64_t mostRunKeys = 0;  // keys of the run that went furthest
};

class Monkey {
 public:
  Monkey(const MonkeyOptions& options, std::ostream& log)
      : options_(options), log_(log), visits_(options.seed) {}
  int Run();

 private:
  bool Prepare();
  std::string RunChunk(const Chunk& chunk, size_t& next);
  void KeepFailure(const Chunk& chunk, const std::string& finding);
  std::string UnreadableFiles(const std::vector<std::string>& written) const;
  std::vector<std::string> Command(const fs::path& keys, const std::string& printer) const;

  // Held by reference, so the caller's options must outlive the Monkey.
  const MonkeyOptions& options_;
  std::ostream& log_;
  VisitStream visits_;
  MonkeyRoot root_;
  // The state outside the drives that each run is compared with; Prepare sets it, and Run renews
  // it after a failure.
  TreeSnapshot outside_;
  Tally tally_;
};

std::vector<std::string> Monkey::Command(const fs::path& keys, const std::string& printer) const {
  return {options_.vellomir.string(),
          "--headless",
          "--keys",
          keys.string(),
          "--drive",
          "C=" + root_.DriveC().string(),
          "--drive",
          "D=" + root_.DriveD().string(),
          "--resources",
          options_.resources.string(),
          "--printer",
          printer};
}

bool Monkey::Prepare() {
  std::error_code failed;
  fs::create_directories(options_.work, failed);
  // mkdtemp overwrites the X's in this string with the name it made, so the string is the folder's
  // path afterwards.
  std::string pattern = (options_.work / "vellomir-monkey-XXXXXX").string();
  if (failed || !mkdtemp(pattern.data())) {
    log_ << "monkey: cannot make a folder in " << options_.work << "\n";
    return false;
  }
  root_.root = pattern;
  std::string error;
  if (!MakeMonkeyRoot(root_, options_.resources, options_.fixtures, options_.seed, error)) {
    log_ << "monkey: " << error << "\n";
    return false;
  }
  // Taken after the root has been filled, so the set-up's own files do not count as changes.
  outside_ = SnapshotOutsideDrives(root_);
  // A sanitizer report ends the run with a status of its own, whatever the build says.
  setenv("ASAN_OPTIONS", "detect_leaks=1:exitcode=86", 0);
  // The last argument, 0, leaves a value already set in the environment as it is. The program
  // inherits both variables, and status 86, being non-zero, becomes a finding in RunChunk.
  setenv("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1:exitcode=86", 0);
  return true;
}

// Runs one chunk; returns what was found wrong (empty if nothing) and the visit to go on with.
std::string Monkey::RunChunk(const Chunk& chunk, size_t& next) {
  const fs::path keys = root_.Run() / "keys.txt";
  const fs::path errors = root_.Run() / "errors.txt";
  std::ofstream(keys, std::ios::trunc) << chunk.script;
  const FileNames filesBefore = DriveFiles(root_);
  const auto started = std::chrono::steady_clock::now();
  // A long run has the time-out of as many ordinary runs as it has their keys.
  const int timeout = chunk.longRun ? int(options_.timeoutSeconds *
                                          std::max<uint64_t>(1, options_.longRunKeys /
                                                                    uint64_t(options_.runKeys)))
                                    : options_.timeoutSeconds;
  const ProcessEnd end = RunProcess(Command(keys, chunk.printer), root_.Start(),
                                    root_.Run() / "output.txt", errors, timeout);
  tally_.longestRunSeconds =
      std::max(tally_.longestRunSeconds,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  ++tally_.runs;

  std::string finding;
  std::string said = ReadText(errors);
  // A printer that failed is said at the end, with status 1: the run's due when it prints to one.
  const bool printerSaid = chunk.failingPrinter && RemovePrinterReports(said);
  if (end.how != ProcessEnd::How::Exited || (end.code != 0 && !(printerSaid && end.code == 1)))
    finding += "vellomir: " + end.Describe() + "\n";
  if (!said.empty()) finding += "standard error:\n" + said;
  if (ReadText(MarkOf(root_, chunk.first)).find(kFailedStart) != std::string::npos) {
    finding += "the start failed on the drive's files:\n" + ReadText(MarkOf(root_, chunk.first));
  }
  if (const std::string changes = TreeChanges(outside_, SnapshotOutsideDrives(root_));
      !changes.empty()) {
    finding += "written outside the drives:\n" + changes;
  }

  std::error_code ignored;
  for (size_t index = chunk.first; index <= chunk.last; ++index) {
    const std::string screen = ReadText(MarkOf(root_, index));
    if (screen.empty()) continue;
    ++tally_.visits;
    tally_.atMenu += screen.find(kMenuPrompt) != std::string::npos;
    if (screen.find(kBaitAuthor) != std::string::npos &&
        finding.find(kBaitAuthor) == std::string::npos) {
      finding += "a page from outside the drives was loaded (its author " +
                 std::string(kBaitAuthor) + " shows before visit " + std::to_string(index) + ")\n";
    }
  }
  const FileNames filesAfter = DriveFiles(root_);
  if (const std::string strays = StrayFiles(filesBefore, filesAfter); !strays.empty()) {
    finding += "files on the drives the program should not have made:\n" + strays;
  }
  finding += UnreadableFiles(FilesWritten(filesBefore, filesAfter));
  // How far the keys got: past the end mark all of them, else up to the last visit marked.
  if (fs::exists(EndMark(root_), ignored)) {
    next = chunk.last + 1;
    tally_.keys += chunk.keysThrough.back();
    tally_.mostRunKeys = std::max(tally_.mostRunKeys, chunk.keysThrough.back());
  } else {
    size_t reached = chunk.first;
    for (size_t index = chunk.first; index <= chunk.last; ++index) {
      if (fs::exists(MarkOf(root_, index), ignored)) reached = index;
    }
    next = reached + 1;
    tally_.keys += chunk.keysThrough[reached - chunk.first];
    tally_.mostRunKeys = std::max(tally_.mostRunKeys, chunk.keysThrough[reached - chunk.first]);
    if (chunk.endsInExit && reached == chunk.last) {
      ++tally_.exits;
    } else {
      ++tally_.cutShort;
    }
  }
  ClearFolder(root_.Marks());
  ClearFolder(root_.Printer());
  return finding;
}

// The pages, templates and fonts the program wrote must read back: vellomir convert turns
// each into a picture, or says why it cannot.
std::string Monkey::UnreadableFiles(const std::vector<std::string>& written) const {
  constexpr int kConvertSeconds = 60;
  std::string finding;
  for (const std::string& name : written) {
    const fs::path file = root_.root / name;
    std::string kind = file.extension().string();
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : kind) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Accepts .sym, .chr and .pg with exactly one more character, in either case: "A.PG1" becomes
    // ".pg1" and is checked, while ".pg" alone is not.
    if (kind != ".sym" && kind != ".chr" && !(kind.size() == 4 && kind.starts_with(".pg")))
      continue;
    const fs::path picture = root_.Run() / (kind == ".chr" ? "check.png" : "check.pbm");
    const fs::path said = root_.Run() / "convert.txt";
    const ProcessEnd end =
        RunProcess({options_.vellomir.string(), "convert", file.string(), picture.string()},
                   root_.Start(), said, said, kConvertSeconds);
    std::error_code ignored;
    // Removed so that each conversion starts without an earlier picture.
    fs::remove(picture, ignored);
    if (end.how == ProcessEnd::How::Exited && end.code == 0) continue;
    finding += "vellomir convert cannot read " + name + " the program wrote: " + end.Describe() +
               "\n" + ReadText(said);
  }
  return finding;
}

void Monkey::KeepFailure(const Chunk& chunk, const std::string& finding) {
  std::error_code failed;
  const fs::path kept = options_.failures / ("seed-" + std::to_string(options_.seed) + "-visit-" +
                                             std::to_string(chunk.first));
  fs::remove_all(kept, failed);
  fs::create_directories(kept, failed);
  fs::copy(root_.Run() / "before", kept / "drives",
           fs::copy_options::recursive | fs::copy_options::copy_symlinks, failed);
  std::ofstream(kept / "keys.txt") << chunk.replay;
  std::ofstream(kept / "finding.txt") << finding;
  std::ofstream(kept / "replay.sh")
      << "#!/bin/sh\n"
         "# Replays the failing run on a copy of its drives: ./replay.sh [VELLOMIR]\n"
         "set -e\n"
         "here=$(cd \"$(dirname \"$0\")\" && pwd)\n"
         "work=$(mktemp -d)\n"
         "cp -r \"$here/drives\" \"$work/drives\"\n"
         "mkdir \"$work/printer\" \"$work/start\"\n"
         "cd \"$work/start\"\n"
         "echo \"replaying in $work\"\n"
         "exec \"${1:-"
      << options_.vellomir.string()
      << "}\" --headless --keys \"$here/keys.txt\" --drive C=\"$work/drives/C\" "
         "--drive D=\"$work/drives/D\" --resources "
      << options_.resources.string() << " --printer "
      << (chunk.printer.starts_with("image:") ? std::string("image:\"$work/printer\"")
                                              : "'" + chunk.printer + "'")
      << "\n";
  fs::permissions(kept / "replay.sh", fs::perms::owner_exec, fs::perm_options::add, failed);
  log_ << "monkey: seed " << options_.seed << ", visits " << chunk.first << ".." << chunk.last
       << ": FAILED\n"
       << finding << "kept in " << kept.string() << " (replay.sh replays it)" << std::endl;
}

int Monkey::Run() {
  if (!Prepare()) return 2;
  const auto started = std::chrono::steady_clock::now();
  size_t next = 0;
  uint64_t keysReported = 0;
  while (tally_.keys < options_.keys) {
    const Chunk chunk =
        MakeChunk(visits_, next, options_.keys - tally_.keys, options_, tally_.runs, root_);
    std::error_code ignored;
    fs::remove_all(root_.Run() / "before", ignored);
    fs::copy(root_.Drives(), root_.Run() / "before",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks, ignored);
    const std::string finding = RunChunk(chunk, next);
    if (!finding.empty()) {
      ++tally_.failures;
      KeepFailure(chunk, finding);
      if (!options_.keepGoing) break;
      outside_ = SnapshotOutsideDrives(root_);
    }
    fs::remove_all(root_.Run() / "before", ignored);
    constexpr uint64_t kKeysBetweenReports = 100000;
    if (tally_.keys / kKeysBetweenReports != keysReported / kKeysBetweenReports) {
      log_ << "monkey: seed " << options_.seed << ": " << tally_.keys << " keys, " << tally_.runs
           << " runs, " << tally_.failures << " failed" << std::endl;
    }
    keysReported = tally_.keys;
    uint64_t files = 0;
    if (FolderBytes(root_.Drives(), files) > kMostDriveBytes || files > kMostDriveFiles) {
      std::string error;
      if (!RefillDrives(root_, options_.resources, options_.fixtures, options_.seed, error)) {
        log_ << "monkey: " << error << "\n";
        return 2;
      }
      ++tally_.refills;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  log_ << "monkey: seed " << options_.seed << ": " << tally_.keys << " keys in " << tally_.runs
       << " runs (" << tally_.exits << " ended by the exit, " << tally_.cutShort
       << " ended before their keys, drives refilled " << tally_.refills << " times), "
       << tally_.atMenu * 100 / std::max<uint64_t>(tally_.visits, 1) << "% of " << tally_.visits
       << " visits begun at the menu, " << tally_.failures << " failed; " << int(seconds)
       << " s, the longest run " << int(tally_.longestRunSeconds * 1000) << " ms, the most keys in a run "
       << tally_.mostRunKeys << "\n";
  std::error_code ignored;
  if (tally_.failures == 0) fs::remove_all(root_.root, ignored);
  return tally_.failures == 0 ? 0 : 1;
}

}  // namespace

int RunMonkey(const MonkeyOptions& options, std::ostream& log) {
  Monkey monkey(options, log);
  return monkey.Run();
}

// Draws the same visits for a seed as RunMonkey, but as one script without markers. It stops after
// the visit that reaches `keys`, so it may hold a few more; 0 gives just the heading line.
std::string MonkeyScript(uint64_t seed, uint64_t keys) {
  MonkeyKeys stream(seed);
  std::string script = "# monkey keys, seed " + std::to_string(seed) + "\n";
  int row = kFirstRow;
  uint64_t typed = 0;
  while (typed < keys) {
    const Visit visit = stream.NextVisit();
    const std::vector<std::string> walk = MenuWalk(row, visit.row);
    AppendKeys(script, walk);
    AppendKeys(script, visit.keys);
    typed += walk.size() + visit.keys.size();
    // After a confirmed exit the keys go on for a restarted program, whose bar stands on the first
    // row again.
    row = visit.confirmsExit ? kFirstRow : visit.row;
  }
  return script;
}

}  // namespace vellomir::monkey
