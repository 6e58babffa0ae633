// A full disk for every save: the write falls short at the first byte, the last and bytes
// between, through the file layer's hook and through a real limit on file sizes (EFBIG). The
// file that was there stays byte for byte, no temporary is left behind, and the failure is
// said: on the prompt rows for the program's saves, by exit status and message for the
// command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/app.h"
#include "cli/convert_command.h"
#include "files/pbm_files.h"
#include "dots/picture.h"
#include "design/design_name.h"
#include "cli/font_import_command.h"
#include "cli/options.h"
#include "cli/print_subcommand.h"
#include "cli/run_host.h"
#include "safety_world.h"
#include "shell/screen.h"
#include "shell/text_field.h"
#include "support/menu_keys.h"
#include "support/temp_drive.h"
#include "support/test_machine.h"
#include "symbols/template.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using testing::FileSizeLimit;
using testing::LeftTemporaries;
using testing::MenuKeys;
using testing::RunEnd;
using testing::StderrCapture;
using testing::TempDrive;
using testing::TestMachine;

// A file that is missing, cannot be opened or holds no bytes comes back as an empty vector in all
// three cases, so a caller that must tell them apart also needs the list of files.
Bytes ReadHostFile(const fs::path& path) {
  std::error_code error;
  if (!fs::exists(path, error)) return {};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  Bytes bytes;
  // The character is kept as an int so that a 0xFF byte differs from EOF. A null file ends the
  // loop before the first read.
  for (int c; file && (c = std::fgetc(file)) != EOF;) bytes.push_back(uint8_t(c));
  if (file) std::fclose(file);
  return bytes;
}

Bytes Resource(const std::string& name) {
  return ReadHostFile(fs::path(VELLOMIR_RESOURCE_BUILD_DIR) / name);
}

Bytes Fixture(const std::string& relative) {
  return ReadHostFile(fs::path(VELLOMIR_TEST_FIXTURES) / relative);
}

// Where a write falls short: at the first byte, the second, a third of the way, a byte drawn
// from the middle half, the last.
std::vector<uint64_t> ShortfallsOf(uint64_t size, unsigned seed) {
  // The seed fixes the draw, so a failing offset comes up again on the next run.
  std::mt19937 random(seed);
  // For 1000 bytes this is 250 plus 0 to 499, so 250 to 749. The maximum with 1 keeps the modulo
  // from dividing by zero when the size is 1.
  const uint64_t drawn = size / 4 + random() % std::max<uint64_t>(1, size / 2);
  // The size must be at least 1, since 0 would wrap in the last entry; both tests assert that the
  // output is not empty before they call this. The largest offset is one byte less than the file
  // needs.
  std::vector<uint64_t> offsets = {0, 1, size / 3, drawn, size - 1};
  std::sort(offsets.begin(), offsets.end());
  // Duplicates must be neighbours for unique to find them, hence the sort. With size 3 the list is
  // 0, 1, 1, 0, 2 and ends as 0, 1, 2, so small files get fewer runs.
  offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
  return offsets;
}

// The bytes of the file whose name is `name` in any case; empty when there is none.
Bytes FileInAnyCase(const fs::path& folder, const std::string& name) {
  const auto upper = [](std::string text) {
    // The cast matters because toupper is undefined for negative values, which a plain char above
    // 127 can have.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  // Looks at the folder itself and not below it. The case is ignored because the program may write
  // a name with other capitals than the table gives.
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (upper(entry.path().filename().string()) == upper(name)) return ReadHostFile(entry.path());
  }
  return {};
}

// The names of the regular files under a folder, relative to it, sorted.
std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).string());
  }
  // Directory iteration has no set order, and the tests compare these lists with ==.
  std::sort(names.begin(), names.end());
  return names;
}

// The screen row is padded with blanks up to the prompt width; they are cut so that the text can
// equal a message exactly.
std::string PromptOn(const TestMachine& machine, int row) {
  std::string text = machine.Text(row, kPromptColumn, kPromptWidth);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// ---- The program's saves, driven from the main menu ----

enum class Shortfall { FileLayerHook, FileSizeLimit };

// One row of the table that RunSave plays: it writes the earlier and other files, types the keys
// and afterwards reads the prompt row. The message is expected when the write falls short, not
// when there is room.
struct ProgramSave {
  const char* what;
  const char* target;  // the file saved, on drive C:
  Bytes earlier;       // what it held before; empty: there was no such file
  std::vector<std::pair<std::string, Bytes>> others;  // more files on the drive
  std::function<void(App&)> prepare;                  // after start-up, before the keys
  std::string keys;
  int promptRow;
  const char* message;
};

const DesignName kFullName = FieldOf<kDesignNameChars>("FULL");

// A page of ink in every byte but a few runs of blanks: about 130 KB of code.
void InkedPage(App& app) {
  GiveDesignName(app.design, kFullName);
  app.design.author = FieldOf<kAuthorChars>("Ann Lee");
  // The first 40 bytes of each 1000 are blank. The others run from 17 to 216 and so are not zero:
  // byte 1040 gives 17 + 40 = 57, while byte 1039 is 0.
  for (size_t i = 0; i < app.page.bytes.size(); ++i) {
    app.page.bytes[i] = i % 1000 < 40 ? 0 : uint8_t(0x11 + i % 200);
  }
}

const std::string kTemplateEditor = MenuKeys("Templates") + " ";
const std::string kFontEditor = MenuKeys("Font Editor") + " ";
// In the template editor: a new 1-dot symbol, placed four bytes to the right.
const std::string kNewSymbol = "F3 Enter Right Right Right Right Enter ";

std::vector<ProgramSave> ProgramSaves() {
  const Bytes page = Fixture("design/ink_across_stretches.pg1");
  const Bytes symbols = Resource("default.sym");
  const Bytes font = Resource("default.chr");
  return {
      {"the page (Save)",
       "FULL.PG1",
       page,
       {},
       InkedPage,
       MenuKeys("Save Page"),
       kPromptRow1,
       "The disk is unable to accommodate the design."},
      {"the template, on leaving the editor after a new symbol",
       "default.sym",
       symbols,
       {},
       {},
       kTemplateEditor + kNewSymbol + "Esc",
       kPromptRow3,
       "The template could not be saved. Press any key to continue."},
      {"the template, before loading another (F1)",
       "default.sym",
       symbols,
       {{"OTHER.SYM", Bytes(kTemplateFileBytes, 0)}},
       {},
       kTemplateEditor + kNewSymbol + "F1",
       kPromptRow3,
       "The template could not be saved. Press any key to continue."},
      {"the template, before starting a new one (F4)",
       "default.sym",
       symbols,
       {},
       {},
       kTemplateEditor + kNewSymbol + "F4",
       kPromptRow3,
       "The template could not be saved. Press any key to continue."},
      {"a new template (F4)",
       "NEWT.SYM",
       {},
       {{"default.sym", symbols}},
       {},
       kTemplateEditor + "F4 \"NEWT\" Enter",
       kPromptRow3,
       "The template could not be saved. Press any key to continue."},
      {"the font, after editing a glyph",
       "SMALL.CHR",
       font,
       {},
       {},
       kFontEditor + "F1 Enter \"A\" Enter Esc Enter Enter",
       kPromptRow2,
       "The font file could not be saved."},
      {"a new font (F2)",
       "NEWF.CHR",
       {},
       {},
       {},
       kFontEditor + "F2 \"NEWF\" Enter \"6\" Enter \"8\" Enter",
       kPromptRow2,
       "The font file could not be saved."},
  };
}

struct SaveRun {
  Bytes saved;  // the target afterwards
  std::vector<std::string> files;
  std::vector<std::string> temporaries;
  std::string prompt;
};

// A save with room (bytesFree negative), one that falls short, or one into a drive that cannot
// be written at all (`refusal`).
SaveRun RunSave(const ProgramSave& save, Shortfall how, int64_t bytesFree,
                std::optional<testing::Refusal> refusal = std::nullopt) {
  TempDrive drive;
  if (!save.earlier.empty()) drive.WriteFile(save.target, save.earlier);
  for (const auto& [name, bytes] : save.others) drive.WriteFile(name, bytes);
  // Before the machine starts: the file layer opens the drive's folder once, at the start.
  std::optional<testing::UnwritableFolder> unwritable;
  if (refusal) unwritable.emplace(drive.Path(), *refusal);
  TestMachine machine([&](PlatformConfig& config) { config.driveFolders[2] = drive.Path().string(); });
  machine.Type(save.keys);
  const auto run = [&] { EXPECT_EQ(machine.RunMenu(save.prepare).end, RunEnd::Stopped); };
  if (bytesFree < 0) {
    run();
  } else if (how == Shortfall::FileLayerHook) {
    machine.platform().SetDiskSpaceForTesting(bytesFree);
    run();
  } else {
    FileSizeLimit limit{uint64_t(bytesFree)};
    run();
  }
  unwritable.reset();
  SaveRun result;
  result.saved = FileInAnyCase(drive.Path(), save.target);
  result.files = FilesUnder(drive.Path());
  result.temporaries = LeftTemporaries(drive.Path());
  result.prompt = PromptOn(machine, save.promptRow);
  return result;
}

// The files on the drive before the save.
std::vector<std::string> FilesOf(const ProgramSave& save) {
  std::vector<std::string> names;
  if (!save.earlier.empty()) names.push_back(save.target);
  for (const auto& other : save.others) names.push_back(other.first);
  // Same order as FilesUnder, where capitals sort before small letters: OTHER.SYM comes before
  // default.sym.
  std::sort(names.begin(), names.end());
  return names;
}

// Each save runs once with room to learn its full size, then again for each offset and each kind
// of shortfall. A failed run must show the message and leave the drive as it was.
TEST(DiskFull, EveryProgramSaveKeepsTheEarlierFileAndSaysSo) {
  unsigned seed = 1;
  for (const ProgramSave& save : ProgramSaves()) {
    SCOPED_TRACE(save.what);
    // With room the save goes through: that tells its size, and that the keys reach it.
    const SaveRun whole = RunSave(save, Shortfall::FileLayerHook, -1);
    // Both assertions guard the rest: an empty result has no offsets to cut at, and a save that
    // changes nothing would let the later comparison with the earlier file pass without proving
    // anything.
    ASSERT_FALSE(whole.saved.empty());
    ASSERT_NE(whole.saved, save.earlier) << "the save must change the file";
    EXPECT_TRUE(whole.temporaries.empty());
    for (Shortfall how : {Shortfall::FileLayerHook, Shortfall::FileSizeLimit}) {
      // The seed moves on with each save and each kind of shortfall, so the drawn offset varies
      // across them.
      for (uint64_t offset : ShortfallsOf(whole.saved.size(), seed++)) {
        SCOPED_TRACE((how == Shortfall::FileLayerHook ? "hook, " : "size limit, ") +
                     std::to_string(offset) + " of " + std::to_string(whole.saved.size()));
        const SaveRun failed = RunSave(save, how, int64_t(offset));
        EXPECT_EQ(failed.prompt, save.message);
        // For a new file both sides are empty, which an empty leftover file would satisfy too; the
        // comparison of file names below catches that one.
        EXPECT_EQ(failed.saved, save.earlier) << "the earlier file is lost or changed";
        EXPECT_EQ(failed.temporaries, std::vector<std::string>{});
        EXPECT_EQ(failed.files, FilesOf(save));
      }
    }
  }
}

// A drive that cannot be written: every save says the file could not be saved (never that a
// name is bad), keeps the earlier file and leaves nothing.
TEST(ReadOnlyDrive, EveryProgramSaveSaysItCouldNotBeSaved) {
  for (testing::Refusal refusal : {testing::Refusal::ReadOnlyMount, testing::Refusal::NoPermission}) {
    SCOPED_TRACE(testing::RefusalName(refusal));
    if (std::string why; !testing::UnwritableFolder::Possible(refusal, why)) {
      GTEST_SKIP() << testing::RefusalName(refusal) << " cannot be made here: " << why;
    }
    for (const ProgramSave& save : ProgramSaves()) {
      SCOPED_TRACE(save.what);
      const SaveRun refused = RunSave(save, Shortfall::FileLayerHook, -1, refusal);
      EXPECT_EQ(refused.prompt, save.message);
      EXPECT_EQ(refused.saved, save.earlier);
      EXPECT_EQ(refused.temporaries, std::vector<std::string>{});
      EXPECT_EQ(refused.files, FilesOf(save));
    }
  }
}

// ---- The command line's outputs ----

using Words = std::vector<std::string>;

// The subcommands as main hands them their words.
int RunWords(const Words& words) {
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  const int argc = int(argv.size());
  if (words.front() == "convert") return RunConvert(argc, argv.data());
  if (words.front() == "print") return RunPrintSubcommand(argc, argv.data());
  if (words.front() == "font-import") return RunFontImport(argc, argv.data());
  HostOptions options;
  std::string error;
  EXPECT_EQ(ParseCommandLine(argc, argv.data(), options, error), CommandLine::Run) << error;
  return RunHost(options);
}

struct CommandSave {
  const char* what;
  std::vector<std::pair<std::string, Bytes>> inputs;  // files of the folder
  Words words;                                        // "{}" stands for the folder
  const char* output;                                 // the file written, in the folder
  Bytes earlier;                                      // what it held before (empty: none)
};

constexpr int kTemplateWidthDots = 496;
constexpr int kTemplateHeightLines = 128;

// 1716 bytes of a pattern that wraps at 256: byte 36 is 252 and byte 37 is 259 - 256 = 3.
Bytes Library() {
  Bytes shapes(572 * 3);
  for (size_t i = 0; i < shapes.size(); ++i) shapes[i] = uint8_t(i * 7);
  return shapes;
}

std::vector<CommandSave> CommandSaves() {
  const Bytes page = Fixture("design/ink_across_stretches.pg1");
  const Bytes symbols = Resource("default.sym");
  const Bytes font = Resource("default.chr");
  const Bytes bdf = Fixture("fonts/blank_and_a.bdf");
  const Bytes old = {'o', 'l', 'd'};
  const std::string boxes = "0 0 16 8\n40 16 24 24\n";
  // Print, PRINT beside the list, RETURN.
  const std::string printKeys = "@menu Print Right Enter\n";
  return {
      {"page to PNG", {{"ART.PG1", page}}, {"convert", "{}/ART.PG1", "{}/art.png"}, "art.png", old},
      {"page to PBM", {{"ART.PG1", page}}, {"convert", "{}/ART.PG1", "{}/art.pbm"}, "art.pbm", old},
      {"page to MacPaint",
       {{"ART.PG1", page}},
       {"convert", "{}/ART.PG1", "{}/art.mac"},
       "art.mac",
       old},
      {"page to page",
       {{"ART.PG1", page}},
       {"convert", "{}/ART.PG1", "{}/ART.PG2"},
       "ART.PG2",
       old},
      {"page to PNG beside it (--to)",
       {{"ART.PG1", page}},
       {"convert", "--to", "png", "{}/ART.PG1"},
       "ART-1.png",
       old},
      {"template to its sheet",
       {{"DEFAULT.SYM", symbols}},
       {"convert", "{}/DEFAULT.SYM", "{}/sheet.png"},
       "sheet.png",
       old},
      {"template to its picture",
       {{"DEFAULT.SYM", symbols}},
       {"convert", "{}/DEFAULT.SYM", "{}/sheet.pbm"},
       "sheet.pbm",
       old},
      {"picture and boxes to a template",
       {{"picture.pbm", EncodePbm(Bitmap(kTemplateWidthDots, kTemplateHeightLines))},
        {"boxes.txt", Bytes(boxes.begin(), boxes.end())}},
       {"convert", "--boxes", "{}/boxes.txt", "{}/picture.pbm", "{}/NEW.SYM"},
       "NEW.SYM",
       symbols},
      {"font to its specimen",
       {{"DEFAULT.CHR", font}},
       {"convert", "{}/DEFAULT.CHR", "{}/font.png"},
       "font.png",
       old},
      {"graphics library to its sheet",
       {{"CLIP.SHP", Library()}},
       {"convert", "--library", "printshop", "{}/CLIP.SHP", "{}/clip.png"},
       "clip.png",
       old},
      {"font-import",
       {{"font.bdf", bdf}},
       {"font-import", "{}/font.bdf", "--size", "8", "-o", "{}/MADE.CHR"},
       "MADE.CHR",
       font},
      {"the virtual printer's picture, printed from the menu",
       {{"print.keys", Bytes(printKeys.begin(), printKeys.end())}, {"print-0001.png", old}},
       {"vellomir", "--headless", "--keys", "{}/print.keys", "--drive", "C={}", "--printer",
        "image:{}", "--resources", VELLOMIR_RESOURCE_BUILD_DIR},
       "print-0002.png",
       {}},
      {"the virtual printer's picture (vellomir print)",
       {{"ART.PG1", page}, {"print-0001.png", old}},
       {"print", "{}/ART.PG1", "--printer", "image:{}", "--resources", VELLOMIR_RESOURCE_BUILD_DIR},
       "print-0002.png",
       {}},
  };
}

Words InFolder(const Words& words, const fs::path& folder) {
  Words placed;
  for (std::string word : words) {
    // Replaces each marker in the word, so "C={}" becomes "C=" and the folder. The search starts
    // from the front each time, so a folder path that itself held "{}" would never let the loop
    // end.
    for (size_t at; (at = word.find("{}")) != std::string::npos;) word.replace(at, 2, folder);
    placed.push_back(word);
  }
  return placed;
}

struct CommandRun {
  int status = 0;
  std::string message;
  Bytes output;
  std::vector<std::string> files;
  std::vector<std::string> temporaries;
};

CommandRun RunCommandSave(const CommandSave& save, int64_t bytesFree,
                          std::optional<testing::Refusal> refusal = std::nullopt) {
  TempDrive folder;
  for (const auto& [name, bytes] : save.inputs) folder.WriteFile(name, bytes);
  if (!save.earlier.empty()) folder.WriteFile(save.output, save.earlier);
  const Words words = InFolder(save.words, folder.Path());
  CommandRun result;
  {
    StderrCapture errors;
    if (refusal) {
      const testing::UnwritableFolder unwritable(folder.Path(), *refusal);
      result.status = RunWords(words);
    } else if (bytesFree < 0) {
      result.status = RunWords(words);
    } else {
      FileSizeLimit limit{uint64_t(bytesFree)};
      result.status = RunWords(words);
    }
    result.message = errors.Take();
  }
  result.output = folder.ReadFile(save.output);
  result.files = FilesUnder(folder.Path());
  result.temporaries = LeftTemporaries(folder.Path());
  return result;
}

// The successful run gives the size to cut at. Each shorter run must return status 1, name the
// output in its message and leave the folder with the files it started with.
TEST(DiskFull, EveryCommandLineOutputKeepsTheEarlierFileAndFailsWithStatus1) {
  unsigned seed = 100;
  for (const CommandSave& save : CommandSaves()) {
    SCOPED_TRACE(save.what);
    const CommandRun whole = RunCommandSave(save, -1);
    ASSERT_EQ(whole.status, 0) << whole.message;
    ASSERT_FALSE(whole.output.empty());
    ASSERT_NE(whole.output, save.earlier);
    for (uint64_t offset : ShortfallsOf(whole.output.size(), seed++)) {
      SCOPED_TRACE(std::to_string(offset) + " of " + std::to_string(whole.output.size()));
      const CommandRun failed = RunCommandSave(save, int64_t(offset));
      EXPECT_EQ(failed.status, 1);
      // Only the file's name is required, so the wording of the message can change freely.
      EXPECT_NE(failed.message.find(save.output), std::string::npos) << failed.message;
      EXPECT_EQ(failed.output, save.earlier);
      EXPECT_EQ(failed.temporaries, std::vector<std::string>{});
      // The inputs must still be there, and the output belongs to the list just when it existed
      // before the run.
      std::vector<std::string> expected;
      for (const auto& input : save.inputs) expected.push_back(input.first);
      if (!save.earlier.empty()) expected.push_back(save.output);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(failed.files, expected);
    }
  }
}

TEST(ReadOnlyDrive, EveryCommandLineOutputFailsWithStatus1AndSaysItCouldNotBeSaved) {
  for (testing::Refusal refusal : {testing::Refusal::ReadOnlyMount, testing::Refusal::NoPermission}) {
    SCOPED_TRACE(testing::RefusalName(refusal));
    if (std::string why; !testing::UnwritableFolder::Possible(refusal, why)) {
      GTEST_SKIP() << testing::RefusalName(refusal) << " cannot be made here: " << why;
    }
    for (const CommandSave& save : CommandSaves()) {
      SCOPED_TRACE(save.what);
      const CommandRun refused = RunCommandSave(save, -1, refusal);
      EXPECT_EQ(refused.status, 1);
      EXPECT_NE(refused.message.find(save.output), std::string::npos) << refused.message;
      // The printers' sheets say it in the printers' own words.
      if (save.words.front() == "convert" || save.words.front() == "font-import") {
        EXPECT_NE(refused.message.find("could not be saved"), std::string::npos)
            << refused.message;
      }
      EXPECT_EQ(refused.output, save.earlier);
      EXPECT_EQ(refused.temporaries, std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace vellomir
