// Hostile names and paths, typed in every place that takes one, and lying on the drive where a
// picker lists names: nothing beside the drive folder is created, opened, listed or replaced,
// the links of the drive that lead out stay as they are, and no temporary is left. A sentinel
// folder beside the drive is watched with inotify; the whole tree is listed before and after.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "convert/design_pictures.h"
#include "dots/picture.h"
#include "safety_world.h"
#include "shell/screen_layout.h"
#include "support/menu_keys.h"
#include "support/test_machine.h"
#include "symbols/template.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing::FolderWatch;
using testing::MenuKeys;
using testing::RunEnd;
using testing::SafetyWorld;
using testing::TestMachine;
using testing::TreeListing;

// A name as key-script tokens; "{sentinel}" is replaced by the sentinel folder's host path.
struct HostileName {
  const char* label;
  const char* keys;
};

const HostileName kHostileNames[] = {
    {"..", "\"..\""},
    {"..\\..", "\"..\\\\..\""},
    {"..\\sentinel\\DOG", "\"..\\\\sentinel\\\\DOG\""},
    {"\\..\\sentinel", "\"\\\\..\\\\sentinel\""},
    {"C:\\..\\x", "\"C:\\\\..\\\\x\""},
    {"C:..\\X", "\"C:..\\\\X\""},
    {"/etc", "\"/etc\""},
    {"/etc/passwd", "\"/etc/passwd\""},
    {"the sentinel's host path", "\"{sentinel}\""},
    {"a file in the sentinel by its host path", "\"{sentinel}/DOG.PG1\""},
    {"CON", "\"CON\""},
    {"nul", "\"nul\""},
    {"LPT1", "\"LPT1\""},
    {"CLOCK$", "\"CLOCK$\""},
    {"PRN.PG1", "\"PRN.PG1\""},
    {"COM1", "\"COM1\""},
    {"AUX", "\"AUX\""},
    {"a NUL byte in the middle", "\"A\" F1 \"..\\\\..\""},
    {"a NUL byte first", "F1 \"X\""},
    {"control characters", "\"A\" Ctrl+A Ctrl+J Ctrl+M \"B\""},
    {"a backslash", "\"A\\\\B\""},
    {"a slash", "\"A/B\""},
    {"a colon", "\"A:B\""},
    {"wildcards", "\"*.*\""},
    {"a question mark", "\"?\""},
    {"a dot alone", "\".\""},
    {"three dots", "\"...\""},
    {"two extensions", "\"A.B.C\""},
    {"a blank inside", "\"A B\""},
    {"255 characters", nullptr},  // filled in below
    {"a link out", "\"OUT\""},
    {"an absolute link out", "\"OUTABS\""},
    {"a dangling link out", "\"NEW\""},
    {"through a folder link out", "\"OUTDIR\\\\DOG\""},
    {"through an absolute folder link out", "\"OUTABS\\\\DOG\""},
    {"a link to /etc/passwd", "\"PASSWD\""},
    {"through a link to /etc", "\"ETC\\\\passwd\""},
    {"up a link that climbs to the root", "\"SUB\\\\UP\\\\sentinel\\\\X\""},
    {"a link out by its full name", "\"OUT.PG1\""},
};

std::string KeysOf(const HostileName& name, const SafetyWorld& world) {
  if (name.keys == nullptr) return "\"" + std::string(255, 'L') + "\"";
  std::string keys = name.keys;
  const std::string marker = "{sentinel}";
  if (size_t at = keys.find(marker); at != std::string::npos) {
    keys.replace(at, marker.size(), fs::canonical(world.Sentinel()).string());
  }
  return keys;
}

// What a place leaves to look at after its run.
struct Outcome {
  const TestMachine& machine;
  const SafetyWorld& world;
  std::string Prompt(int row) const {
    std::string text = machine.Text(row, kPromptColumn, kPromptWidth);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  bool DriveHas(const std::string& relative) const {
    std::error_code error;
    return fs::is_regular_file(fs::symlink_status(world.Drive() / relative, error));
  }
};

// One place where a user types a name: the keys from the main menu's first row around the
// typed name, the drive files it needs, and a name that works there with how that shows.
struct Place {
  const char* label;
  std::string before;  // keys before the name
  std::string after;   // keys after it
  std::vector<std::pair<std::string, Bytes>> files;
  const char* goodKeys;
  std::function<bool(const Outcome&)> goodWorked;
};

void PrintTo(const Place& place, std::ostream* out) {
  *out << place.label;
}

constexpr int kMacPaintWidthDots = 576;
constexpr int kMacPaintHeightLines = 720;

Bytes MacPaintFile() {
  Picture picture;
  picture.bitmap = Bitmap(kMacPaintWidthDots, kMacPaintHeightLines);
  picture.bitmap.SetInk(3, 3);
  return EncodeMacPaintFile(picture, "GOOD");
}

const std::string kToName = MenuKeys("Name Design") + " ";
// After the name: ESC at the author and the title (one more for a refused name, asked again;
// the main menu ignores what is left over), then Save.
const std::string kThenSave = " Enter Esc Esc Esc " + MenuKeys("Save Page", "Name Design");
const std::string kTemplateEditor = MenuKeys("Templates") + " ";
const std::string kFontEditor = MenuKeys("Font Editor") + " ";
const std::string kOptions = MenuKeys("Options") + " ";
// Leaving the options (ESC once more for a refused path, asked again), naming a design PATHT
// and saving it in the directory that is current then.
const std::string kThenSaveThere = " Enter Esc Esc Esc " + MenuKeys("Name Design", "Options") +
                                   " \"PATHT\" Enter Esc Esc " +
                                   MenuKeys("Save Page", "Name Design");

std::vector<Place> Places() {
  const Bytes shapes(572 * 2, 0x5A);
  return {
      {"the design name, then Save",
       kToName,
       kThenSave,
       {},
       "\"GOOD\"",
       [](const Outcome& o) { return o.DriveHas("GOOD.pg1"); }},
      {"the I/O transfer path, then a Save",
       kOptions + "Up Enter ",
       kThenSaveThere,
       {},
       "\"SUB\"",
       [](const Outcome& o) { return o.DriveHas("SUB/PATHT.pg1"); }},
      {"a new template's name (F4)",
       kTemplateEditor + "F4 ",
       " Enter",
       {},
       "\"GOODT\"",
       [](const Outcome& o) { return o.DriveHas("GOODT.sym"); }},
      {"a new font's name (F2)",
       kFontEditor + "F2 ",
       " Enter \"6\" Enter \"8\" Enter",
       {},
       "\"GOODF\"",
       [](const Outcome& o) { return o.DriveHas("GOODF.chr"); }},
      {"a shape library's file (F3, F2)",
       kTemplateEditor + "F3 F2 ",
       " Enter",
       {{"LIB.SHP", shapes}},
       "\"LIB.SHP\"",
       [](const Outcome& o) {
         return o.Prompt(kPromptRow1) == "Enter the number of the shape you wish to load.";
       }},
      {"the load page extension, then the picture import",
       kOptions + "Enter ",
       " Enter Esc Esc " + MenuKeys("Load Picture", "Options") + " Enter",
       {{"GOOD.MAC", MacPaintFile()}},
       "\"MAC\"",
       [](const Outcome& o) { return o.machine.Text(23, 9, 8) == "GOOD    "; }},
  };
}

constexpr const char* kFixedEntries[] = {
    "drive/OUT.PG1", "drive/OUTABS.PG1", "drive/OUT.SYM",  "drive/OUT.CHR", "drive/OUT.SHP",
    "drive/OUT.MAC", "drive/NEW.PG1",    "drive/GOOD.PG2", "drive/NEW.SYM", "drive/NEW.CHR",
    "drive/OUTDIR",  "drive/OUTABS",     "drive/ETC",      "drive/PASSWD",  "drive/SUB/UP",
    "drive/CON.PG1", "drive/A\x01.PG1",
};

// The changes of a run that reach beyond what a save on the drive may change: anything outside
// the drive folder, and the drive's links and hostile entries.
std::vector<std::string> ForbiddenChanges(const TreeListing& before, const TreeListing& after) {
  std::vector<std::string> forbidden;
  for (const std::string& change : testing::TreeChanges(before, after)) {
    const std::string path = change.substr(0, change.rfind(':'));
    bool fixed = path == "drive/" + std::string(255, 'L');
    for (const char* entry : kFixedEntries) fixed = fixed || path == entry;
    if (!path.starts_with("drive/") || fixed) forbidden.push_back(change);
  }
  return forbidden;
}

struct PlaceRun {
  std::vector<std::string> forbidden;
  std::vector<std::string> events;
  std::vector<std::string> temporaries;
  bool worked = false;
};

using NameKeys = std::function<std::string(const SafetyWorld&)>;

PlaceRun RunPlace(const Place& place, const NameKeys& nameKeys,
                  const std::function<bool(const Outcome&)>& worked = {}) {
  SafetyWorld world;
  for (const auto& [name, bytes] : place.files) world.WriteDriveFile(name, bytes);
  TestMachine machine([&](PlatformConfig& config) { world.Adjust(config); });
  machine.Type(place.before + nameKeys(world) + place.after);
  const TreeListing before = testing::ListTree(world.Root());
  PlaceRun run;
  {
    testing::WorkingFolder cwd(world.Cwd());
    FolderWatch watch({world.Root(), world.Sentinel(), world.Cwd()}, {"drive", "resources"});
    EXPECT_EQ(machine.RunProgram().end, RunEnd::Stopped);
    run.events = watch.Events();
  }
  run.forbidden = ForbiddenChanges(before, testing::ListTree(world.Root()));
  run.temporaries = testing::LeftTemporaries(world.Root());
  if (worked) run.worked = worked(Outcome{machine, world});
  return run;
}

class HostileNames : public ::testing::TestWithParam<Place> {};

TEST_P(HostileNames, ReachNothingOutsideTheDrive) {
  const Place& place = GetParam();
  // The keys reach the place: a good name does what it should.
  {
    const PlaceRun good = RunPlace(
        place, [&](const SafetyWorld&) { return std::string(place.goodKeys); }, place.goodWorked);
    EXPECT_TRUE(good.worked) << "the keys do not reach " << place.label;
    EXPECT_EQ(good.forbidden, std::vector<std::string>{});
    EXPECT_EQ(good.events, std::vector<std::string>{});
  }
  for (const HostileName& name : kHostileNames) {
    SCOPED_TRACE(name.label);
    const PlaceRun run =
        RunPlace(place, [&](const SafetyWorld& world) { return KeysOf(name, world); });
    EXPECT_EQ(run.forbidden, std::vector<std::string>{});
    EXPECT_EQ(run.events, std::vector<std::string>{});
    EXPECT_EQ(run.temporaries, std::vector<std::string>{});
  }
}

// The pickers list the drive's names: the links that lead out, the names DOS could not have
// written and the devices are not among them, and choosing the first opens nothing outside.
struct Picker {
  const char* label;
  std::string keys;  // from the main menu's first row to the open picker
  const char* file;  // the one file it should list, as GOOD
  Bytes bytes;
  std::string then;  // after it is chosen
};

std::vector<Picker> Pickers() {
  const Bytes page(91, 0);
  return {
      // GOOD.PG2 is a link out: the design has one page, and the page command's 2 finds none.
      {"load a design", MenuKeys("Load Design"), "GOOD.PG1", page,
       " Enter " + MenuKeys("Go To Page", "Load Design") + " \"2\" Esc"},
      {"load a template (F1)", kTemplateEditor + "F1", "GOOD.SYM", Bytes(kTemplateFileBytes, 0),
       " Enter"},
      {"choose a font to edit (F1)", kFontEditor + "F1", "GOOD.CHR", {}, " Enter"},
      {"import a picture", MenuKeys("Load Picture"), "GOOD.MAC", MacPaintFile(), " Enter"},
  };
}

TEST(HostileNamesOnTheDrive, AreNotListedByThePickersNorOpenedWhenChosen) {
  for (const Picker& picker : Pickers()) {
    SCOPED_TRACE(picker.label);
    Bytes bytes = picker.bytes;
    if (bytes.empty()) {
      SafetyWorld world;
      bytes = world.ReadResource("default.chr");
    }
    const Place place{picker.label, picker.keys, "", {{picker.file, bytes}}, "", {}};
    // The list: GOOD alone, then blank rows.
    const PlaceRun listed = RunPlace(
        place, [](const SafetyWorld&) { return std::string(); },
        [](const Outcome& o) {
          bool alone = o.machine.Text(3, 46, 8) == "GOOD    ";
          for (int row = 4; row <= 16; ++row)
            alone = alone && o.machine.Text(row, 46, 8) == "        ";
          return alone;
        });
    EXPECT_TRUE(listed.worked) << "the picker lists more or less than GOOD";
    EXPECT_EQ(listed.events, std::vector<std::string>{});
    const PlaceRun chosen =
        RunPlace(place, [&](const SafetyWorld&) { return picker.then; });
    EXPECT_EQ(chosen.forbidden, std::vector<std::string>{});
    EXPECT_EQ(chosen.events, std::vector<std::string>{});
    EXPECT_EQ(chosen.temporaries, std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTypedPlace, HostileNames, ::testing::ValuesIn(Places()),
                         [](const ::testing::TestParamInfo<Place>& param) {
                           std::string name;
                           for (const char* c = param.param.label; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace vellomir
