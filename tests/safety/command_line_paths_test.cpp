// The command line's print, convert and font-import take the user's own host paths, so they
// may name any file; what they must never do is write over an input, write through a link or
// a leftover temporary, or wait on a pipe or a device. Each case runs in a folder with a
// watched sentinel beside it, which nothing may open, and compares the tree before and after.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "cli/font_import_command.h"
#include "cli/print_subcommand.h"
#include "safety_world.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing::SafetyWorld;
using Words = std::vector<std::string>;

// A file that cannot be opened gives empty bytes, just as an empty file does.
Bytes FixtureBytes(const std::string& relative) {
  std::FILE* file =
      std::fopen((std::string(VELLOMIR_TEST_FIXTURES) + "/" + relative).c_str(), "rb");
  Bytes bytes;
  // fgetc's result stays an int until it has been compared with EOF, so a 0xFF byte in a fixture
  // does not end the reading early.
  for (int c; file && (c = std::fgetc(file)) != EOF;) bytes.push_back(uint8_t(c));
  if (file) std::fclose(file);
  return bytes;
}

// The words run in the folder `{}` (the drive folder of the world, the current folder too).
int RunWords(const Words& words) {
  // The pointers lead into the strings of `words`, which must outlive the call. The command's own
  // name is passed too, as argv[0].
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  const int argc = int(argv.size());
  if (words.front() == "convert") return RunConvert(argc, argv.data());
  if (words.front() == "print") return RunPrintSubcommand(argc, argv.data());
  return RunFontImport(argc, argv.data());
}

struct PathCase {
  const char* label;
  // May be empty, written {} in the table; the test then calls nothing. It runs before the first
  // tree listing, so what it makes does not count as a change.
  std::function<void(const fs::path& folder)> setUp;  // after ART.PG1 and font.bdf are there
  Words words;
  int status;
  const char* message;  // a part of what is said on standard error; "" when nothing
  // The entries of the folder that may change (created, replaced); all else stays.
  std::vector<std::string> changing;
};

// The target comes first, as in create_symlink. A relative target is resolved from the link's own
// folder, not the current one: "../sentinel/passwd" in the drive folder leads to the sentinel
// beside it. The target need not exist.
void Link(const fs::path& target, const fs::path& link) {
  fs::create_symlink(target, link);
}

// Opening a pipe for reading normally waits for a writer, and none ever comes here, so a command
// that opened one would hang instead of failing its case. The ASSERT leaves only this function,
// not the test that called it.
void Fifo(const fs::path& path) {
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

std::vector<PathCase> PathCases() {
  const std::string resources = VELLOMIR_RESOURCE_BUILD_DIR;
  // Status 2 goes with a refused input, or an output that is an input; 1 with an output that is a
  // folder or a pipe; 0 with a finished job. The refused cases list no changing entries, so there
  // the whole tree must stay as it was.
  return {
      // convert: an output that is an input, however spelt.
      {"convert onto its input",
       {},
       {"convert", "ART.PG1", "ART.PG1"},
       2,
       "would overwrite an input",
       {}},
      {"convert onto its input by another spelling",
       {},
       {"convert", "ART.PG1", "./SUB/../ART.PG1"},
       2,
       "would overwrite an input",
       {}},
      {"convert onto a link to its input",
       [](const fs::path& f) { Link("ART.PG1", f / "B.PG1"); },
       {"convert", "ART.PG1", "B.PG1"},
       2,
       "would overwrite an input",
       {}},
      {"convert onto a hard link to its input",
       [](const fs::path& f) { fs::create_hard_link(f / "ART.PG1", f / "B.PG1"); },
       {"convert", "ART.PG1", "B.PG1"},
       2,
       "would overwrite an input",
       {}},
      {"convert onto its boxes file",
       {},
       {"convert", "--boxes", "b.pbm", "ART.PG1", "b.pbm"},
       2,
       "would overwrite an input",
       {}},
      // convert: leftovers and links where the output goes.
      {"convert beside an old temporary name that leads out",
       [](const fs::path& f) {
         // Both names lead to the sentinel, so a temporary opened under either would write outside
         // the folder. Only art.png may change, so the two links must also still be there
         // afterwards.
         Link("../sentinel/passwd", f / "art.png.convert-part");
         Link("../sentinel/x", f / "art.png.part");
       },
       {"convert", "ART.PG1", "art.png"},
       0,
       "",
       {"art.png"}},
      {"convert onto a link that leads out (the link is replaced)",
       [](const fs::path& f) { Link("../sentinel/passwd", f / "art.png"); },
       {"convert", "ART.PG1", "art.png"},
       0,
       "",
       {"art.png"}},
      {"convert onto a folder",
       [](const fs::path& f) { fs::create_directory(f / "art.png"); },
       {"convert", "ART.PG1", "art.png"},
       1,
       "art.png: not a file",
       {}},
      {"convert onto a pipe",
       [](const fs::path& f) { Fifo(f / "art.png"); },
       {"convert", "ART.PG1", "art.png"},
       1,
       "art.png: not a file",
       {}},
      // convert: inputs that are no files.
      {"convert from a pipe",
       [](const fs::path& f) { Fifo(f / "IN.PG1"); },
       {"convert", "IN.PG1", "in.png"},
       2,
       "IN.PG1: not a file",
       {}},
      {"convert from a device",
       [](const fs::path& f) { Link("/dev/zero", f / "ZERO.PG1"); },
       {"convert", "ZERO.PG1", "zero.png"},
       2,
       "ZERO.PG1: not a file",
       {}},
      {"convert from a folder",
       [](const fs::path& f) { fs::create_directory(f / "DIR.PG1"); },
       {"convert", "DIR.PG1", "dir.png"},
       2,
       "DIR.PG1: not a file",
       {}},
      // print: a printer file that is the page, pages that are no files, pictures beside links.
      {"print onto the page file",
       {},
       {"print", "ART.PG1", "--printer", "file:ART.PG1"},
       2,
       "would overwrite the page file",
       {}},
      {"print onto a link to the page file",
       [](const fs::path& f) { Link("ART.PG1", f / "out.prn"); },
       {"print", "ART.PG1", "--printer", "out.prn", "--resources", resources},
       2,
       "would overwrite the page file",
       {}},
      {"print onto the page file as a device",
       {},
       {"print", "ART.PG1", "--printer", "device:./ART.PG1"},
       2,
       "would overwrite the page file",
       {}},
      {"print a pipe",
       [](const fs::path& f) { Fifo(f / "IN.PG1"); },
       {"print", "IN.PG1", "--printer", "file:out.prn", "--resources", resources},
       2,
       "IN.PG1: not a page file",
       {}},
      {"print a device",
       [](const fs::path& f) { Link("/dev/zero", f / "ZERO.PG1"); },
       {"print", "ZERO.PG1", "--printer", "file:out.prn", "--resources", resources},
       2,
       "ZERO.PG1: not a page file",
       {}},
      {"print a folder",
       [](const fs::path& f) { fs::create_directory(f / "DIR.PG1"); },
       {"print", "DIR.PG1", "--printer", "file:out.prn", "--resources", resources},
       2,
       "DIR.PG1: not a page file",
       {}},
      {"print pictures beside links out, one dangling",
       [](const fs::path& f) {
         // Both numbers must count as taken. The second link points at nothing, so a check for a
         // free name that follows links would find print-0002.png free and then create the
         // sentinel's none.png through it.
         Link("../sentinel/passwd", f / "print-0001.png");
         Link("../sentinel/none.png", f / "print-0002.png");
       },
       {"print", "ART.PG1", "--printer", "image:.", "--resources", resources},
       0,
       "",
       {"print-0003.png"}},
      // font-import: the font itself and leftovers.
      {"font-import onto the font",
       {},
       {"font-import", "font.bdf", "--size", "8", "-o", "./font.bdf"},
       2,
       "is the font itself",
       {}},
      {"font-import from a pipe",
       [](const fs::path& f) { Fifo(f / "pipe.ttf"); },
       {"font-import", "pipe.ttf", "--size", "8", "-o", "MADE.CHR"},
       2,
       "pipe.ttf: not a font file",
       {}},
      {"font-import from a device",
       [](const fs::path& f) { Link("/dev/zero", f / "zero.ttf"); },
       {"font-import", "zero.ttf", "--size", "8", "-o", "MADE.CHR"},
       2,
       "zero.ttf: not a font file",
       {}},
      {"font-import beside an old temporary name that leads out",
       [](const fs::path& f) { Link("../sentinel/FONT.CHR", f / "MADE.CHR.part"); },
       {"font-import", "font.bdf", "--size", "8", "-o", "MADE.CHR"},
       0,
       "",
       {"MADE.CHR"}},
  };
}

// Each case runs its command once and is then judged by status, message, watch events, changes in
// the tree, the kind of each output and leftover temporaries. These are EXPECTs, so one bad case
// shows all its failures and the later cases still run.
TEST(CommandLinePaths, NeverWriteOverAnInputThroughALinkOrWaitOnAPipe) {
  const Bytes page = FixtureBytes("design/ink_across_stretches.pg1");
  const Bytes font = FixtureBytes("fonts/blank_and_a.bdf");
  for (const PathCase& c : PathCases()) {
    SCOPED_TRACE(c.label);
    // A new world for each case, so that links, pipes and outputs of one case cannot affect the
    // next.
    SafetyWorld world;
    const fs::path folder = world.Drive();
    world.WriteDriveFile("ART.PG1", page);
    world.WriteDriveFile("font.bdf", font);
    // Two bytes are enough, since the one case that names this file expects to be refused for its
    // output.
    world.WriteDriveFile("b.pbm", {'P', '4'});
    // "./SUB/../ART.PG1" resolves only if SUB is there.
    fs::create_directory(folder / "SUB");
    // Comes after the files are written, because a hard link needs an existing ART.PG1, and before
    // the listing below.
    if (c.setUp) c.setUp(folder);
    const testing::TreeListing before = testing::ListTree(world.Root());
    // Declared outside the block, because they are checked after the watch and the capture have
    // gone out of scope.
    int status = 0;
    std::string message;
    std::vector<std::string> events;
    {
      // The watch starts only after the world is set up and ends before the tree is listed again,
      // so the test's own file work stays out of its events. The message and the events have to be
      // fetched inside the block, while their objects still exist.
      testing::WorkingFolder cwd(folder);
      testing::FolderWatch watch({world.Root(), world.Sentinel()}, {"drive", "resources"});
      testing::StderrCapture errors;
      status = RunWords(c.words);
      message = errors.Take();
      events = watch.Events();
    }
    EXPECT_EQ(status, c.status) << message;
    if (*c.message != '\0') {
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    // This holds for successful runs too: a finished job may no more touch the sentinel than a
    // refused one.
    EXPECT_EQ(events, std::vector<std::string>{});
    std::vector<std::string> unexpected;
    for (const std::string& change :
         testing::TreeChanges(before, testing::ListTree(world.Root()))) {
      // A change is a path under the world's root, a colon and what happened to it. Cutting at the
      // last colon keeps a path whole even if it holds a colon itself.
      const std::string path = change.substr(0, change.rfind(':'));
      bool expected = false;
      // Names in the table are relative to the drive folder, so "art.png" allows "drive/art.png"
      // and nothing beneath or beside it.
      for (const std::string& name : c.changing) expected = expected || path == "drive/" + name;
      if (!expected) unexpected.push_back(change);
    }
    // Compared as a list rather than by size, so that a failure prints the paths that changed.
    EXPECT_EQ(unexpected, std::vector<std::string>{});
    for (const std::string& name : c.changing) {
      // symlink_status does not follow links, so an output that is still a link fails even when
      // its target is a regular file. A missing output fails as well, which the comparison of the
      // trees alone would let pass.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / name))) << name;
    }
    std::vector<std::string> temporaries;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // A temporary must be gone after a refusal as well as after success. Only the drive folder
      // itself is searched, not SUB; the tree comparison covers that.
      if (entry.path().filename().string().starts_with(".vellomir-")) {
        temporaries.push_back(entry.path().filename().string());
      }
    }
    EXPECT_EQ(temporaries, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace vellomir
