// Broken page files through vellomir print and vellomir convert: both read them with the
// program's one reader, so both refuse the same file with the same reason and status 2, and
// neither prints nor writes anything for it. A hostile file that still fills the page is read
// by both.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/convert_command.h"
#include "cli/print_subcommand.h"
#include "stderr_to_file.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(VELLOMIR_TEST_FIXTURES) + "/design/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct Said {
  int status = -1;
  std::string message;
};

Said RunCommand(int (*command)(int, const char* const*), const std::vector<std::string>& words,
         const testing::TempDrive& folder) {
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  testing::StderrToFile errors((folder / "stderr.txt").string());
  Said said;
  said.status = command(int(argv.size()), argv.data());
  said.message = errors.Take();
  return said;
}

struct RefusalCase {
  const char* fixture;
  const char* reason;  // "" when the file is read
};

const RefusalCase kRefusalCases[] = {
    {"empty.pg1", "not a page file (shorter than its 85-byte header)"},
    {"junk.pg1", "not a page file (shorter than its 85-byte header)"},
    {"short_header.pg1", "not a page file (shorter than its 85-byte header)"},
    {"header_only.pg1", "the page file ends before the page does"},
    {"truncated_count.pg1", "the page file ends before the page does"},
    {"one_byte_short.pg1", "the page file ends before the page does"},
    {"count_past_page_end.pg1", ""},
};

TEST(PageFileRefusals, PrintAndConvertRefuseTheSameFilesAlike) {
  for (const RefusalCase& c : kRefusalCases) {
    SCOPED_TRACE(c.fixture);
    testing::TempDrive folder;
    folder.WriteFile("IN.PG1", Fixture(c.fixture));
    const std::string page = (folder / "IN.PG1").string();
    const std::string printed = (folder / "out.prn").string();
    const std::string picture = (folder / "out.png").string();
    const Said print = RunCommand(RunPrintSubcommand,
                           {"print", page, "--printer", "file:" + printed, "--resources",
                            VELLOMIR_RESOURCE_BUILD_DIR},
                           folder);
    const Said convert = RunCommand(RunConvert, {"convert", page, picture}, folder);
    const bool refused = *c.reason != '\0';
    EXPECT_EQ(print.status, refused ? 2 : 0) << print.message;
    EXPECT_EQ(convert.status, print.status) << convert.message;
    EXPECT_EQ(folder.Exists("out.prn"), !refused);
    EXPECT_EQ(folder.Exists("out.png"), !refused);
    if (refused) {
      const std::string said = page + ": " + c.reason;
      EXPECT_NE(print.message.find(said), std::string::npos) << print.message;
      EXPECT_NE(convert.message.find(said), std::string::npos) << convert.message;
    }
  }
}

}  // namespace
}  // namespace vellomir
