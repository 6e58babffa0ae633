/*
 * Checks the two steps from command line to platform settings: ParseCommandLine turns words into
 * HostOptions or a fault message, and MakePlatformConfig turns those options into a PlatformConfig
 * with actual folders. Drive folders are indexed by letter in both, A being 0 and C being 2. The
 * second step also depends on the process's current folder and environment, so
 * StartedFromTheDesktop changes these for one test and restores them afterwards. Its test is one
 * long sequence in which later checks build on folders and variables left by earlier ones.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "cli/run_host.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

// Puts the program's name in front, as in a real argv. The words are taken by value, so the
// insertion does not alter the caller's list.
CommandLine Parse(std::vector<const char*> words, HostOptions& options, std::string& error) {
  words.insert(words.begin(), "vellomir");
  return ParseCommandLine(int(words.size()), words.data(), options, error);
}

TEST(Options_Parse, ReadsEveryOption) {
  HostOptions options;
  std::string error;
  // Mixes the two spellings, a value in the next word and a value after '='. In --drive=A=floppy
  // the first '=' ends the option's name and the second separates the letter from the folder.
  // Drive letters, picture extensions and paper names are accepted in either case.
  ASSERT_EQ(Parse({"--headless", "--keys", "k.txt", "--screenshot=end.PNG", "--drive", "c=work",
                   "--drive=A=floppy", "--resources", "res", "--delay-us", "0", "--printer",
                   "out.prn", "--scale=3", "--desktop", "--paper", "A4"},
                  options, error),
            CommandLine::Run)
      << error;
  EXPECT_EQ(options.frontend, Frontend::Headless);
  EXPECT_EQ(options.keysPath, "k.txt");
  EXPECT_EQ(options.screenshotPath, "end.PNG");
  EXPECT_EQ(options.driveFolders[2], "work");
  EXPECT_EQ(options.driveFolders[0], "floppy");
  EXPECT_EQ(options.resourceFolder, "res");
  // Zero is a real choice here, distinct from the -1 that an absent option leaves.
  EXPECT_EQ(options.delayUnitMicros, 0);
  EXPECT_EQ(options.printerPath, "out.prn");
  EXPECT_EQ(options.scale, 3);
  EXPECT_TRUE(options.fromDesktop);
  EXPECT_EQ(options.paper, Paper::A4);
}

TEST(Options_Parse, AValueThatLooksLikeAnOptionIsTheValue) {
  HostOptions options;
  std::string error;
  // An option that needs a value takes the next word whatever it looks like, so --headless=yes
  // becomes a path and never meets the check that refuses a value for --headless. The second
  // --keys then replaces that path.
  ASSERT_EQ(Parse({"--keys", "--headless=yes", "--drive", "a=x", "--drive", "B=y", "--keys", "-k"},
                  options, error),
            CommandLine::Run)
      << error;
  EXPECT_EQ(options.keysPath, "-k");  // given again, the last one
  EXPECT_EQ(options.frontend, Frontend::Window);
  EXPECT_EQ(options.driveFolders[0], "x");
  EXPECT_EQ(options.driveFolders[1], "y");
}

TEST(Options_Parse, DefaultsLeaveTheChoicesToTheRun) {
  HostOptions options;
  std::string error;
  ASSERT_EQ(Parse({}, options, error), CommandLine::Run);
  EXPECT_EQ(options.frontend, Frontend::Window);
  // This -1, and the 0 for the scale below, lie outside the ranges the options accept (0 to
  // 1000000 and 1 to 16), so they can only mean that nothing was given.
  EXPECT_EQ(options.delayUnitMicros, -1);
  EXPECT_EQ(options.scale, 0);
  EXPECT_TRUE(options.keysPath.empty());
  EXPECT_EQ(Parse({"--help"}, options, error), CommandLine::Help);
  EXPECT_EQ(Parse({"-h"}, options, error), CommandLine::Help);
  EXPECT_EQ(Parse({"--version"}, options, error), CommandLine::Version);
  EXPECT_NE(UsageText().find("--drive L=DIR"), std::string::npos);
}

TEST(Options_Parse, FaultsSayWhatIsWrong) {
  const struct {
    std::vector<const char*> words;
    // The start of the expected error, not always all of it: an entry may leave off the offending
    // value or the explanation that follows.
    const char* message;
  } kCases[] = {
      {{"--fast"}, "unknown option --fast"},
      {{"DOG.PG1", "CAT.PG1"}, "unexpected argument 'CAT.PG1' (one FILE to open"},
      {{"--keys"}, "--keys needs a value"},
      {{"--keys="}, "--keys needs a value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 16, not '0'"},
      {{"--scale", "17"}, "--scale needs a whole number from 1 to 16"},
      {{"--scale", "2x"}, "--scale needs a whole number"},
      {{"--delay-us", "-1"}, "--delay-us needs a whole number from 0 to 1000000"},
      {{"--delay-us", "99999999999999"}, "--delay-us needs a whole number"},
      {{"--screenshot", "end.bmp"}, "--screenshot end.bmp: unknown picture format"},
      {{"--drive", "C:work"}, "--drive needs a drive letter and a folder"},
      {{"--drive", "1=work"}, "--drive needs a drive letter and a folder"},
      {{"--drive", "C="}, "--drive needs a drive letter and a folder"},
      {{"--paper", "legal"}, "--paper needs letter, a4 or fanfold, not 'legal'"},
      // An empty value after '=' takes no next word, and a flag takes no value of any kind.
      {{"--keys=", "k.txt"}, "--keys needs a value"},
      {{"--headless=true"}, "--headless takes no value"},
      {{"--help=1"}, "--help takes no value"},
      // "--" ends no options here, and a word with dashes is an option, not a word.
      {{"--", "--headless"}, "unknown option --"},
      {{"---headless"}, "unknown option ---headless"},
      {{"--fast=3"}, "unknown option --fast"},
      {{"--scale", "3", "--scale", "99"}, "--scale needs a whole number from 1 to 16, not '99'"},
  };
  for (const auto& entry : kCases) {
    // Fresh for each case, so nothing parsed in one entry can affect the next.
    HostOptions options;
    std::string error;
    EXPECT_EQ(Parse(entry.words, options, error), CommandLine::Fault) << entry.message;
    // rfind with position 0 can match only at the very start, which makes this a starts-with test;
    // a message found further in gives npos and fails.
    EXPECT_EQ(error.rfind(entry.message, 0), 0u) << error;
  }
}

TEST(Options_Config, MapsDrivesToAbsoluteFoldersWithCTheCurrentOne) {
  testing::TempDrive folder;
  std::filesystem::create_directory(folder / "floppy");
  HostOptions options;
  options.driveFolders[0] = (folder / "floppy").string();
  PlatformConfig config;
  std::string error;
  ASSERT_TRUE(MakePlatformConfig(options, config, error)) << error;
  EXPECT_EQ(std::filesystem::path(config.driveFolders[0]), folder / "floppy");
  // C: was not given, so it falls back to the current folder, made absolute. Mapping A: alone does
  // not move the start drive away from C:.
  EXPECT_EQ(std::filesystem::path(config.driveFolders[2]),
            std::filesystem::current_path().lexically_normal());
  EXPECT_EQ(config.startDrive, 2);
  EXPECT_TRUE(config.driveFolders[3].empty());
  // With the delay left at -1 the frontend decides: the window gets its own unit and the headless
  // run gets 0. The 7 set further down is an explicit value and wins over both.
  EXPECT_EQ(config.delayUnitMicros, kWindowDelayUnitMicros);

  options.frontend = Frontend::Headless;
  ASSERT_TRUE(MakePlatformConfig(options, config, error));
  EXPECT_EQ(config.delayUnitMicros, 0);
  options.delayUnitMicros = 7;
  ASSERT_TRUE(MakePlatformConfig(options, config, error));
  EXPECT_EQ(config.delayUnitMicros, 7);
}

TEST(Options_Config, ResourcesDefaultToTheBuiltFolder) {
  HostOptions options;
  PlatformConfig config;
  std::string error;
  ASSERT_TRUE(MakePlatformConfig(options, config, error));
  // The resources may not have been built when the tests run; the default can be checked only when
  // the folder is there.
  if (std::filesystem::is_directory(VELLOMIR_RESOURCE_BUILD_DIR)) {
    EXPECT_EQ(config.resourceFolder, VELLOMIR_RESOURCE_BUILD_DIR);
  }
  testing::TempDrive folder;
  options.resourceFolder = folder.Path().string();
  ASSERT_TRUE(MakePlatformConfig(options, config, error));
  EXPECT_EQ(std::filesystem::path(config.resourceFolder), folder.Path());
}

TEST(Options_Config, RefusesFoldersThatAreNotThere) {
  testing::TempDrive folder;
  const std::string missing = (folder / "gone").string();
  std::string error;
  PlatformConfig config;
  HostOptions drive;
  // Index 3 is drive D:, and the message has to name it by that letter, written the way the option
  // is typed.
  drive.driveFolders[3] = missing;
  EXPECT_FALSE(MakePlatformConfig(drive, config, error));
  EXPECT_EQ(error, "--drive D=" + missing + ": no such folder");
  HostOptions resources;
  resources.resourceFolder = missing;
  EXPECT_FALSE(MakePlatformConfig(resources, config, error));
  EXPECT_EQ(error, "--resources " + missing + ": no such folder");
}

// The environment and the current folder of a run started from the desktop, put back after.
class StartedFromTheDesktop {
 public:
  // The old folder and the three variables are recorded before anything is changed; in another
  // order the destructor would restore the test's own values.
  explicit StartedFromTheDesktop(const std::filesystem::path& home)
      : folder_(std::filesystem::current_path()) {
    Keep("HOME");
    // Saved but not changed here: the test sets and clears this one itself, and the destructor
    // still puts the original back.
    Keep("XDG_DOCUMENTS_DIR");
    Keep("XDG_CONFIG_HOME");
    setenv("HOME", home.c_str(), 1);
    // Without this variable the configuration folder is .config under HOME, where the test writes
    // its user-dirs.dirs. A value from the real environment would lead the lookup away from it.
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::current_path(home);
  }
  ~StartedFromTheDesktop() {
    std::filesystem::current_path(folder_);
    for (const auto& [name, value] : kept_) {
      // A variable that was not set must be removed again, since setting it to an empty string
      // would leave it defined.
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  void Keep(const char* name) {
    const char* value = std::getenv(name);
    // The value is copied at once, because the pointer from getenv may stop being valid when
    // setenv changes the variable.
    kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

  std::filesystem::path folder_;
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

TEST(Options_Config, StartedInTheHomeFolderCIsTheDocumentsVellomirFolder) {
  testing::TempDrive home;
  // Declared after home, so it is destroyed first and the process leaves the temporary folder
  // before that folder's own object goes.
  StartedFromTheDesktop desktop(home.Path());
  std::string error;
  // Each call starts from default options and reads the environment, the configuration file and
  // the current folder as they are at that moment, so the steps below need only change one of
  // these and ask again.
  const auto driveC = [&] {
    PlatformConfig config;
    EXPECT_TRUE(MakePlatformConfig(HostOptions{}, config, error)) << error;
    return std::filesystem::path(config.driveFolders[2]);
  };

  // No documents folder anywhere: ~/Vellomir, made on the first start.
  unsetenv("XDG_DOCUMENTS_DIR");
  // The process is standing in its home folder, which is what selects the documents folder over
  // the current one. The call also creates the folder, as the next line checks.
  EXPECT_EQ(driveC(), home / "Vellomir");
  EXPECT_TRUE(std::filesystem::is_directory(home / "Vellomir"));

  // The one of user-dirs.dirs, under the home folder or absolute.
  std::filesystem::create_directory(home / ".config");
  const std::string absolute = (home / "Papers").string();
  const struct {
    std::string line;
    std::filesystem::path expected;
  } kCases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", home / "Dokumente" / "Vellomir"},
      {"XDG_DOCUMENTS_DIR=\"" + absolute + "\"", home / "Papers" / "Vellomir"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"", home / "Vellomir"},
  };
  for (const auto& c : kCases) {
    // Each case overwrites the file of the one before. The last leaves $HOME/ in it, which stands
    // for the home folder itself.
    home.WriteFile(".config/user-dirs.dirs", std::vector<uint8_t>(c.line.begin(), c.line.end()));
    EXPECT_EQ(driveC(), c.expected) << c.line;
  }

  // The variable, over the file.
  setenv("XDG_DOCUMENTS_DIR", (home / "Docs").c_str(), 1);
  // The file still names the home folder, so Docs can have come only from the variable.
  EXPECT_EQ(driveC(), home / "Docs" / "Vellomir");

  // A C: given, or a start elsewhere, keeps the usual choice.
  HostOptions mapped;
  mapped.driveFolders[2] = home.Path().string();
  PlatformConfig config;
  ASSERT_TRUE(MakePlatformConfig(mapped, config, error));
  EXPECT_EQ(std::filesystem::path(config.driveFolders[2]), home.Path());
  // Docs exists by now because the last driveC call made Docs/Vellomir. From here on the process
  // is no longer in the home folder, so a plain start takes the current folder although the
  // variable is still set.
  std::filesystem::current_path(home / "Docs");
  EXPECT_EQ(driveC(), home / "Docs");

  // The menu entry's --desktop: the documents' folder wherever the desktop starts it, unless
  // C: is given.
  HostOptions fromDesktop;
  // The current folder is still Docs, where a plain start has just given Docs itself; only this
  // flag turns the answer into Docs/Vellomir.
  fromDesktop.fromDesktop = true;
  PlatformConfig desktopConfig;
  ASSERT_TRUE(MakePlatformConfig(fromDesktop, desktopConfig, error));
  EXPECT_EQ(std::filesystem::path(desktopConfig.driveFolders[2]), home / "Docs" / "Vellomir");
  fromDesktop.driveFolders[2] = home.Path().string();
  PlatformConfig mappedConfig;
  ASSERT_TRUE(MakePlatformConfig(fromDesktop, mappedConfig, error));
  EXPECT_EQ(std::filesystem::path(mappedConfig.driveFolders[2]), home.Path());

  // The menu entry with a file: C: is the file's folder, not the documents'.
  home.WriteFile("Docs/PARTY.pg1", {1});
  // A file to open and a given C: exclude each other, so the mapping from the step above has to go
  // first.
  fromDesktop.driveFolders[2].clear();
  fromDesktop.startFile = (home / "Docs" / "party.PG1").string();
  PlatformConfig fileConfig;
  ASSERT_TRUE(MakePlatformConfig(fromDesktop, fileConfig, error)) << error;
  EXPECT_EQ(std::filesystem::path(fileConfig.driveFolders[2]), home / "Docs");
  // The name was asked for as party.PG1 but comes back spelled as it is on the disk.
  EXPECT_EQ(fileConfig.startFile, "PARTY.pg1");
}

TEST(Options_Config, AFileToOpenGivesCItsFolder) {
  testing::TempDrive folder;
  folder.WriteFile("DOG.PG1", {1});
  HostOptions options;
  std::string error;
  const char* words[] = {"vellomir", "--headless", "dog.pg1"};
  // A relative path in the wrong case covers two things at once: C: must still come out as the
  // absolute folder, and the name as the disk has it. The word passed to the parser points into
  // this object, so it has to live until parsing is done.
  std::filesystem::path relative = std::filesystem::relative(folder / "dog.pg1");
  words[2] = relative.c_str();
  ASSERT_EQ(ParseCommandLine(3, words, options, error), CommandLine::Run) << error;
  PlatformConfig config;
  ASSERT_TRUE(MakePlatformConfig(options, config, error)) << error;
  EXPECT_EQ(std::filesystem::path(config.driveFolders[2]), folder.Path());
  EXPECT_EQ(config.startFile, "DOG.PG1");

  // C: cannot be two folders.
  options.driveFolders[2] = folder.Path().string();
  PlatformConfig both;
  // Refused even though both name the same folder here: the two are not compared, giving both is
  // the fault.
  EXPECT_FALSE(MakePlatformConfig(options, both, error));
  EXPECT_EQ(error, "a FILE to open and --drive C= both say which folder C: is");
}

}  // namespace
}  // namespace vellomir
