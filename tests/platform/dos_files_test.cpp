/*
 * Checks that DosFiles gives DOS file behaviour on top of ordinary host folders: 8.3 names,
 * drives, current directories, searches and numbered handles. The fixture builds a sandbox on the
 * host and makes layers that map drives onto folders inside it. A test lays out host files, acts
 * on them through DOS names, then looks at the host folders directly, so that a wrong result
 * cannot hide behind the layer's own answers. Current drive, current directories, disk space and
 * open handles live in the layer, so steps within a test build on one another while a new layer
 * starts afresh.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_drive.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;

// Drive numbers as SelectDrive and CurrentDrive take them, starting at 0 for A:. CurrentDirectory
// counts one higher, which is why the second set of constants exists.
constexpr uint8_t kDriveA = 0;
constexpr uint8_t kDriveC = 2;
constexpr uint8_t kDriveD = 3;
constexpr uint8_t kDriveE = 4;
constexpr uint8_t kAskCurrent = 0;  // CurrentDirectory's drive numbers start at 1 for A:
constexpr uint8_t kAskC = kDriveC + 1;
constexpr uint8_t kAskD = kDriveD + 1;
constexpr uint8_t kAskE = kDriveE + 1;
constexpr int kHandleTableSize = 16;

// Drive C: is the folder "c" of a sandbox, so that anything escaping it lands beside it where
// the tests can see it; E: is "e" when a test maps it.
class DosFilesTest : public ::testing::Test {
 protected:
  // All three folders exist in every test, even when the layer is given only C:, so listings of
  // the sandbox itself include "e" and "resources".
  DosFilesTest() {
    fs::create_directory(C());
    fs::create_directory(E());
    fs::create_directory(Resources());
  }

  fs::path C() const { return sandbox_ / "c"; }
  fs::path E() const { return sandbox_ / "e"; }
  fs::path Resources() const { return sandbox_ / "resources"; }

  // Binary mode keeps the bytes as given, and the stream is a temporary that closes at the end of
  // the statement, so the text is on the host before a layer looks for it.
  void Put(const fs::path& path, const std::string& text) const {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Gives an empty string for a missing file too, so a test that expects an empty file has to
  // check separately that it exists.
  std::string Get(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  enum class Mapping { COnly, CAndE };
  enum class ResourceFolder { None, Set };
  // Makes a new layer with C: as the current drive. Drives that get no folder here stay unmapped,
  // and without a resource folder an open has nowhere to fall back to.
  std::unique_ptr<DosFiles> Files(Mapping mapping = Mapping::COnly,
                                  ResourceFolder resources = ResourceFolder::None) const {
    std::array<std::string, kDriveCount> folders{};
    folders[kDriveC] = C().string();
    if (mapping == Mapping::CAndE) folders[kDriveE] = E().string();
    return std::make_unique<DosFiles>(folders, kDriveC,
                                      resources == ResourceFolder::Set ? Resources().string() : "");
  }

  testing::TempDrive sandbox_;
};

// Lists what is really on the host, including folders, links and leftovers that the layer would
// hide. Sorted because the host's order is unspecified; capitals come before small letters, as in
// "Title.Scr", "dot", "plain".
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// An empty optional means the open was refused, which keeps it apart from a file that opened and
// had nothing in it. The loop ends at the first read of 0 bytes: 13 characters arrive as 7, 6,
// then 0.
std::optional<std::string> ReadThrough(DosFiles& files, const char* name) {
  FileHandle handle = files.Open(name);
  if (handle == kNoHandle) return std::nullopt;
  std::string text;
  char chunk[7];  // an odd size, so that reads end inside a chunk
  while (size_t got = files.Read(handle, chunk, sizeof chunk)) text.append(chunk, got);
  files.Close(handle);
  return text;
}

// Reports whether Write took all of the text. The result of Close is not part of it, so the tests
// check the outcome on the host.
bool WriteThrough(DosFiles& files, const char* name, const std::string& text) {
  FileHandle handle = files.Create(name);
  if (handle == kNoHandle) return false;
  bool complete = files.Write(handle, text.data(), text.size()) == text.size();
  files.Close(handle);
  return complete;
}

// Collects the names a search leaves in the search area, in the order found. An empty list can
// mean no match, a bad pattern or a missing folder alike.
std::vector<std::string> Found(DosFiles& files, const char* pattern) {
  uint8_t area[kSearchAreaBytes] = {};
  files.SetSearchArea(area);
  std::vector<std::string> names;
  for (bool more = files.FindFirst(pattern); more; more = files.FindNext()) {
    names.emplace_back(reinterpret_cast<const char*>(area + kSearchNameOffset));
  }
  // The area is local to this function, so the layer must let go of it before returning or a later
  // search would write to dead stack memory.
  files.SetSearchArea(nullptr);
  return names;
}

std::string Directory(const DosFiles& files, uint8_t drive) {
  char path[kDirectoryBytes];
  // Filling the buffer first means the root's empty path is seen only if the layer really writes
  // the terminator.
  std::memset(path, 'x', sizeof path);
  if (!files.CurrentDirectory(drive, path)) return "(unmapped)";
  return path;
}

// Blanks that pad the name or the extension, either kind of slash, a drive prefix and "." or ".."
// steps must all lead to the same host file, whatever its case.
TEST_F(DosFilesTest, Open_NamesAre83AnyCaseWithBlanksBeforeTheDot) {
  Put(C() / "TITLE.SCR", "title picture");
  Put(C() / "lower.dat", "lower");
  Put(C() / "sub" / "Inner.Txt", "inner");
  auto files = Files();
  struct Case {
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {"TITLE.SCR", "title picture"},     {"title   .scr", "title picture"},
      {"Title.Scr", "title picture"},     {"title.scr   ", "title picture"},
      {"\\title.scr", "title picture"},   {"C:title.scr", "title picture"},
      {"c:\\TITLE.SCR", "title picture"}, {".\\title.scr", "title picture"},
      {"/title.scr", "title picture"},    {"LOWER.DAT", "lower"},
      {"lower   .DAT", "lower"},          {"sub\\inner.txt", "inner"},
      {"SUB/INNER.TXT", "inner"},         {"sub\\..\\sub\\.\\inner.txt", "inner"},
      {"SUB   \\inner.txt", "inner"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadThrough(*files, c.name), std::optional<std::string>(c.expected)) << c.name;
  }
}

// Needs a host file system that tells case apart; elsewhere the second Put would overwrite the
// first.
TEST_F(DosFilesTest, Open_PrefersTheExactSpellingThenTheFirstInSortedOrder) {
  Put(C() / "abc.txt", "lower");
  Put(C() / "ABC.TXT", "upper");
  auto files = Files();
  EXPECT_EQ(ReadThrough(*files, "abc.txt"), "lower");
  EXPECT_EQ(ReadThrough(*files, "ABC.TXT"), "upper");
  EXPECT_EQ(ReadThrough(*files, "Abc.txt"), "upper");  // "ABC.TXT" sorts before "abc.txt"
}

// Padding is dropped from the DOS name asked for, not from host names, so a host file with blanks
// in its name is not reached even by the same spelling. Nor is a long name reachable by its first
// eight characters.
TEST_F(DosFilesTest, Open_HostNamesThatAreNot83AreInvisible) {
  Put(C() / "title   .scr", "blanks on the host");
  Put(C() / "toolongname.txt", "long");
  Put(C() / "a.b.c", "two dots");
  Put(C() / "a b.txt", "blank inside");
  auto files = Files();
  for (const char* name : {"title.scr", "title   .scr", "toolongn.txt", "a.b", "ab.txt"}) {
    EXPECT_EQ(ReadThrough(*files, name), std::nullopt) << name;
  }
  EXPECT_TRUE(Found(*files, "*.*").empty());
}

TEST_F(DosFilesTest, Names_RefusedWhenInvalidOrReachingOutsideTheDrive) {
  // These lie just outside drive C:, where a name that climbs one level too far would find them.
  Put(sandbox_ / "x", "outside");
  Put(sandbox_ / "passwd", "outside");
  Put(C() / "a", "a plain file");
  Put(C() / "inside.txt", "inside");
  fs::create_directory(sandbox_ / "outer");
  Put(sandbox_ / "outer" / "secret.txt", "secret");
  // Links inside the drive whose targets are outside it: the names are valid 8.3 names, so
  // refusing them takes a look at where they lead.
  fs::create_symlink(sandbox_ / "outer" / "secret.txt", C() / "link.txt");
  fs::create_directory_symlink(sandbox_ / "outer", C() / "outdir");
  const std::string outside = (sandbox_ / "passwd").string();
  const std::string tooLong(200, 'a');
  // Tried as a file to open, a file to create and a directory, all from the root. The literal
  // after "\x01" is split because "abc" are hex digits and would otherwise join the escape. The
  // pointers from c_str() stay valid because both strings outlive the array.
  const char* const names[] = {
      "..\\x",
      "\\..\\x",
      "../x",
      "C:..\\..",
      "C:..\\x",
      outside.c_str(),
      "/etc/passwd",
      "CON",
      "con.txt",
      "nul.txt",
      "NUL",
      "lpt1",
      "COM3.DAT",
      "aux",
      "prn.x",
      "clock$",
      "a\\b",
      "a\\b.txt",
      "*.txt",
      "a?c.txt",
      "inside.*",
      "",
      "..",
      "toolongname.txt",
      "abc.text",
      "a b.txt",
      " a.txt",
      "a.b.c",
      "x:inside.txt",
      "1:inside.txt",
      "a;b",
      "a+b",
      "a,b",
      "a=b",
      "a[b]",
      "a|b",
      "a<b",
      "a\"b",
      "\x01"
      "abc",
      "\xE9t\xE9.txt",
      "sub\\\\inside.txt",
      "inside.txt\\",
      tooLong.c_str(),
      "link.txt",
      "outdir\\secret.txt",
      "outdir\\new.txt",
  };
  auto files = Files();
  for (const char* name : names) {
    EXPECT_EQ(files->Open(name), kNoHandle) << name;
    EXPECT_EQ(files->Create(name), kNoHandle) << name;
    EXPECT_FALSE(files->ChangeDirectory(name)) << name << " (as a directory)";
  }
  // The refusals must also leave no trace: nothing written through a link, nothing new beside or
  // inside the drive, and the current directory still the root. The escaping links remain on the
  // host but a search does not list them.
  EXPECT_EQ(Get(sandbox_ / "outer" / "secret.txt"), "secret");
  EXPECT_EQ(Entries(sandbox_ / "outer"), std::vector<std::string>{"secret.txt"});
  EXPECT_EQ(Entries(sandbox_.Path()),
            (std::vector<std::string>{"c", "e", "outer", "passwd", "resources", "x"}));
  EXPECT_EQ(Entries(C()), (std::vector<std::string>{"a", "inside.txt", "link.txt", "outdir"}));
  EXPECT_EQ(Found(*files, "*.*"), (std::vector<std::string>{"A", "INSIDE.TXT"}));
  EXPECT_FALSE(files->FindFirst("outdir\\*.*"));
  EXPECT_FALSE(files->FindFirst("..\\*.*"));
  EXPECT_EQ(Directory(*files, kAskCurrent), "");
}

TEST_F(DosFilesTest, Names_LinksThatStayInsideTheDriveWork) {
  Put(C() / "real" / "data.txt", "data");
  fs::create_directory(C() / "sub");
  // The targets cover absolute and relative paths, a link to a link, links to folders, a link to
  // the drive's own root and a target with ".." in the middle. All of them end inside C:, which is
  // what allows them.
  fs::create_symlink(C() / "real" / "data.txt", C() / "alias.txt");
  fs::create_directory_symlink(C() / "real", C() / "other");
  fs::create_symlink("real/data.txt", C() / "near.txt");
  fs::create_symlink("alias.txt", C() / "twice.txt");
  fs::create_symlink("../real/data.txt", C() / "sub" / "up.txt");
  fs::create_directory_symlink("../other", C() / "sub" / "back");
  fs::create_directory_symlink("..", C() / "sub" / "top");
  fs::create_symlink(C() / "sub" / ".." / "real" / "data.txt", C() / "dotdot.txt");
  auto files = Files();
  for (const char* name : {"alias.txt", "other\\data.txt", "near.txt", "twice.txt", "sub\\up.txt",
                           "sub\\back\\data.txt", "sub\\top\\real\\data.txt",
                           "sub\\top\\sub\\top\\alias.txt", "dotdot.txt"}) {
    EXPECT_EQ(ReadThrough(*files, name), "data") << name;
  }
  EXPECT_EQ(Found(*files, "*.txt"),
            (std::vector<std::string>{"ALIAS.TXT", "DOTDOT.TXT", "NEAR.TXT", "TWICE.TXT"}));
  EXPECT_EQ(Found(*files, "sub\\back\\*.*"), std::vector<std::string>{"DATA.TXT"});
  // The directory is reported by the path taken, SUB\BACK, and not by the folder REAL that the
  // links lead to.
  EXPECT_TRUE(files->ChangeDirectory("sub\\back"));
  EXPECT_EQ(Directory(*files, kAskCurrent), "SUB\\BACK");
  // ".." removes the last step of the DOS path and so means SUB, where up.txt is. Taken on the
  // host after following the links, it would mean the root, which has no such file.
  EXPECT_EQ(ReadThrough(*files, "..\\up.txt"), "data");

  // A save through a link replaces the link, never the file it leads to.
  ASSERT_TRUE(WriteThrough(*files, "\\near.txt", "fresh"));
  EXPECT_FALSE(fs::is_symlink(C() / "near.txt"));
  EXPECT_EQ(Get(C() / "near.txt"), "fresh");
  EXPECT_EQ(Get(C() / "real" / "data.txt"), "data");
}

TEST_F(DosFilesTest, Names_LinksGoingRoundInCirclesAreAbsent) {
  fs::create_symlink("loop.txt", C() / "loop.txt");
  fs::create_symlink("ping.txt", C() / "pong.txt");
  fs::create_symlink("pong.txt", C() / "ping.txt");
  fs::create_directory_symlink("circle", C() / "circle");
  fs::create_directory(C() / "real");
  Put(C() / "real" / "end.txt", "end");
  fs::create_symlink("real/end.txt", C() / "hop0");
  // Builds a chain where hop0 leads to the real file and each later link to the one before.
  // Opening hop30 follows 31 links and works; hop45 needs 46 and is refused like a circle, so the
  // layer's limit lies between those counts.
  for (int hop = 1; hop <= 45; ++hop) {
    fs::create_symlink("hop" + std::to_string(hop - 1), C() / ("hop" + std::to_string(hop)));
  }
  auto files = Files();
  for (const char* name : {"loop.txt", "ping.txt", "pong.txt", "circle\\x.txt", "hop45"}) {
    EXPECT_EQ(files->Open(name), kNoHandle) << name;
    EXPECT_FALSE(files->ChangeDirectory(name)) << name;
  }
  // A save replaces a link that leads to a file inside the drive, but one that leads nowhere is
  // refused.
  EXPECT_EQ(files->Create("loop.txt"), kNoHandle);
  EXPECT_FALSE(files->FindFirst("circle\\*.*"));
  EXPECT_EQ(ReadThrough(*files, "hop30"), "end");
  EXPECT_EQ(Found(*files, "*.txt"), std::vector<std::string>{});
}

class FindTest : public DosFilesTest {
 protected:
  // Includes names that no search may list: one too long, one starting with a dot, and a folder
  // whose name fits "*.PG1". A file holds its own name as text, apart from the one in "designs".
  FindTest() {
    for (const char* name : {"B.PG1", "a.pg1", "ZETA.SYM", "abc.txt", "AXC.DAT", "ac.pg1", "noext",
                             "toolongname.pg1", ".hidden.pg1"}) {
      Put(C() / name, name);
    }
    fs::create_directory(C() / "DIR.PG1");
    Put(C() / "designs" / "x.pg1", "x");
  }
};

TEST_F(FindTest, FindFirst_MatchesPatternsInNameOrder) {
  struct Case {
    const char* pattern;
    std::vector<std::string> expected;
  };
  // A name is compared as eight characters plus three, padded with blanks. So "A?C.*" passes over
  // AC.PG1, whose third character is a blank, and "*" alone finds only NOEXT, whose extension is
  // blank. Results come back in capitals and sorted, whatever the host spelling.
  const Case cases[] = {
      {"*.*", {"A.PG1", "ABC.TXT", "AC.PG1", "AXC.DAT", "B.PG1", "NOEXT", "ZETA.SYM"}},
      {"????????.PG1", {"A.PG1", "AC.PG1", "B.PG1"}},
      {"????????.pg1", {"A.PG1", "AC.PG1", "B.PG1"}},
      {"*.sym", {"ZETA.SYM"}},
      {"A?C.*", {"ABC.TXT", "AXC.DAT"}},
      {"A?.PG1", {"A.PG1", "AC.PG1"}},  // a '?' also matches the blanks that pad a field
      {"?.pg1", {"A.PG1", "B.PG1"}},
      {"*", {"NOEXT"}},
      {"a*z.*", {"A.PG1", "ABC.TXT", "AC.PG1", "AXC.DAT"}},  // nothing counts after a '*'
      {"a*|.*", {}},  // but what follows must be characters of a name
      {"*.p*<", {}},
      {"abc.txt", {"ABC.TXT"}},
      {"abc     .txt", {"ABC.TXT"}},
      {"*.q", {}},
      {"nothere.pg1", {}},
      {"designs\\*.pg1", {"X.PG1"}},
      {"C:\\DESIGNS\\*.*", {"X.PG1"}},
      {"missing\\*.*", {}},
      {"designs\\", {}},
      {"", {}},
  };
  auto files = Files();
  for (const Case& c : cases) {
    EXPECT_EQ(Found(*files, c.pattern), c.expected) << c.pattern;
  }
}

TEST_F(FindTest, FindFirst_SearchesTheCurrentDirectory) {
  auto files = Files();
  ASSERT_TRUE(files->ChangeDirectory("designs"));
  EXPECT_EQ(Found(*files, "*.*"), std::vector<std::string>{"X.PG1"});
  EXPECT_EQ(Found(*files, "..\\*.sym"), std::vector<std::string>{"ZETA.SYM"});
}

TEST_F(FindTest, FindFirst_FillsTheSearchArea) {
  // 70,000 bytes do not fit in 16 bits, so both words of the size field are put to the test.
  Put(C() / "big.dat", std::string(70000, 'b'));
  auto files = Files();
  uint8_t area[kSearchAreaBytes];
  std::memset(area, 0xEE, sizeof area);
  files->SetSearchArea(area);
  ASSERT_TRUE(files->FindFirst("big.*"));
  // The offsets are those of the DOS search record: attribute at 21, date at 24, size at 26 with
  // the lowest byte first. 20h is the archive bit of an ordinary file.
  EXPECT_EQ(area[21], 0x20);
  const uint8_t size[] = {0x70, 0x11, 0x01, 0x00};  // 70,000 = 11170h
  EXPECT_TRUE(std::equal(std::begin(size), std::end(size), area + 26));
  const char name[13] = "BIG.DAT";  // zero-filled to the end of the area
  EXPECT_TRUE(std::equal(std::begin(name), std::end(name), area + kSearchNameOffset));
  EXPECT_NE(area[24] | area[25], 0) << "the file's date";

  ASSERT_TRUE(files->FindFirst("noext"));
  // A name without an extension is written without a dot.
  EXPECT_STREQ(reinterpret_cast<const char*>(area + kSearchNameOffset), "NOEXT");
  // NOEXT is the only match, and asking again after the end must keep saying no instead of
  // starting over.
  EXPECT_FALSE(files->FindNext());
  EXPECT_FALSE(files->FindNext());

  // A search that finds nothing must leave the caller's area as it was, so the fill has to
  // survive.
  std::memset(area, 0xEE, sizeof area);
  EXPECT_FALSE(files->FindFirst("*.q"));
  EXPECT_TRUE(std::all_of(std::begin(area), std::end(area), [](uint8_t b) { return b == 0xEE; }));
}

// The search keeps its place in the layer and not in the caller's area, so it can step through A,
// AC and B with no area set. FindNext before any FindFirst has nothing to continue.
TEST_F(FindTest, FindFirst_WorksWithoutASearchArea) {
  auto files = Files();
  EXPECT_FALSE(files->FindNext());
  EXPECT_TRUE(files->FindFirst("*.pg1"));
  EXPECT_TRUE(files->FindNext());
  EXPECT_TRUE(files->FindNext());
  EXPECT_FALSE(files->FindNext());
}

// What is written stays apart from the old file until Close puts it in place, so a reader in
// between gets the old page whole and never a mixture.
TEST_F(DosFilesTest, Create_ReplacesTheFileOnlyWhenClosed) {
  Put(C() / "PAGE.PG1", "old page");
  auto files = Files();
  FileHandle handle = files->Create("page.pg1");
  ASSERT_NE(handle, kNoHandle);
  const std::string fresh = "new page, longer than the old";
  EXPECT_EQ(files->Write(handle, fresh.data(), 4), 4u);
  EXPECT_EQ(files->Write(handle, fresh.data() + 4, fresh.size() - 4), fresh.size() - 4);
  // Until it is closed the old file stands, and the file being written cannot be seen.
  EXPECT_EQ(Get(C() / "PAGE.PG1"), "old page");
  EXPECT_EQ(ReadThrough(*files, "page.pg1"), "old page");
  EXPECT_EQ(Found(*files, "*.*"), std::vector<std::string>{"PAGE.PG1"});
  files->Close(handle);
  EXPECT_EQ(Get(C() / "PAGE.PG1"), fresh);
  // The replacement takes over the host spelling of the old file and leaves nothing else behind.
  EXPECT_EQ(Entries(C()), std::vector<std::string>{"PAGE.PG1"});
}

TEST_F(DosFilesTest, Create_ShortWriteLeavesTheOldFileAndNoTemporary) {
  // The length is passed because the text contains a zero byte, where a plain C string would end.
  const std::string old = std::string("old\0bytes\xFF", 10);
  Put(C() / "page.pg1", old);
  auto files = Files();
  // Room for 10 bytes: the first write takes 6, the second gets the 4 that are left, the third
  // gets none. A short write spoils the whole file, so Close reports failure and the old contents
  // stand.
  files->SetDiskSpace(10);
  FileHandle handle = files->Create("PAGE.PG1");
  ASSERT_NE(handle, kNoHandle);
  const std::string fresh(25, 'n');
  EXPECT_EQ(files->Write(handle, fresh.data(), 6), 6u);
  EXPECT_EQ(files->Write(handle, fresh.data(), 6), 4u);  // the disk fills up here
  EXPECT_EQ(files->Write(handle, fresh.data(), 6), 0u);
  EXPECT_FALSE(files->Close(handle));
  EXPECT_EQ(Get(C() / "page.pg1"), old);
  EXPECT_EQ(Entries(C()), std::vector<std::string>{"page.pg1"});

  // -1 lifts the limit, after which the same 25 bytes go through.
  files->SetDiskSpace(-1);
  EXPECT_TRUE(WriteThrough(*files, "page.pg1", fresh));
  EXPECT_EQ(Get(C() / "page.pg1"), fresh);
}

// Taking the last free byte is not a short write. The space used by the first file stays used, so
// the next one cannot store even one byte and leaves no file.
TEST_F(DosFilesTest, Create_WriteThatExactlyFillsTheDiskSucceeds) {
  auto files = Files();
  files->SetDiskSpace(8);
  EXPECT_TRUE(WriteThrough(*files, "full.dat", "12345678"));
  EXPECT_EQ(Get(C() / "full.dat"), "12345678");
  EXPECT_FALSE(WriteThrough(*files, "more.dat", "1"));
  EXPECT_EQ(Entries(C()), std::vector<std::string>{"full.dat"});
}

// Closing straight after Create counts as a complete save of nothing: it empties an existing file
// and makes a new one of length 0.
TEST_F(DosFilesTest, Create_NeverWrittenGivesAnEmptyFile) {
  Put(C() / "EMPTY.DAT", "something");
  auto files = Files();
  files->Close(files->Create("empty.dat"));
  files->Close(files->Create("new.dat"));
  EXPECT_EQ(Get(C() / "EMPTY.DAT"), "");
  EXPECT_TRUE(fs::exists(C() / "new.dat"));
  EXPECT_EQ(fs::file_size(C() / "new.dat"), 0u);
}

// The case typed is kept for a new file, while padding blanks and a dot with no extension after it
// are dropped.
TEST_F(DosFilesTest, Create_NewFileKeepsTheSpellingWithoutBlanks) {
  auto files = Files();
  ASSERT_TRUE(WriteThrough(*files, "Title   .Scr", "t"));
  ASSERT_TRUE(WriteThrough(*files, "plain   ", "p"));
  ASSERT_TRUE(WriteThrough(*files, "dot.", "d"));
  EXPECT_EQ(Entries(C()), (std::vector<std::string>{"Title.Scr", "dot", "plain"}));
}

TEST_F(DosFilesTest, Create_UnclosedIsDiscardedWhenTheLayerEnds) {
  Put(C() / "keep.dat", "kept");
  {
    // The layer lives only in this inner block and is destroyed with both handles open. Ending
    // that way must not count as a Close, so the four bytes written are thrown away.
    auto files = Files();
    FileHandle handle = files->Create("keep.dat");
    ASSERT_NE(handle, kNoHandle);
    ASSERT_EQ(files->Write(handle, "lost", 4), 4u);
    ASSERT_NE(files->Open("keep.dat"), kNoHandle);  // left open as well
  }
  EXPECT_EQ(Get(C() / "keep.dat"), "kept");
  EXPECT_EQ(Entries(C()), std::vector<std::string>{"keep.dat"});
}

TEST_F(DosFilesTest, Create_RefusedWhereDosWouldRefuse) {
  fs::create_directory(C() / "folder");
  Put(C() / "locked.dat", "locked");
  // On a POSIX host, replacing a file by renaming needs write permission on the folder only, so
  // the refusal of locked.dat has to come from looking at the file's own permission.
  fs::permissions(C() / "locked.dat",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  auto files = Files();
  EXPECT_EQ(files->Create("folder"), kNoHandle);
  EXPECT_EQ(files->Create("missing\\new.dat"), kNoHandle);
  EXPECT_EQ(files->Create("locked.dat"), kNoHandle);
  EXPECT_EQ(Get(C() / "locked.dat"), "locked");
  EXPECT_EQ(Entries(C()), (std::vector<std::string>{"folder", "locked.dat"}));
}

TEST_F(DosFilesTest, Create_RefusedInAReadOnlyFolder) {
  fs::create_directory(C() / "ro");
  fs::permissions(C() / "ro",
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // Some users, such as root, may write despite the permissions, and then the test can prove
  // nothing. The probe's stream is closed before the branch runs, so the file can be removed at
  // once.
  if (std::ofstream(C() / "ro" / "probe")) {
    fs::remove(C() / "ro" / "probe");
    GTEST_SKIP() << "permissions are not enforced for this user";
  }
  auto files = Files();
  EXPECT_EQ(files->Create("ro\\new.dat"), kNoHandle);
  EXPECT_TRUE(Entries(C() / "ro").empty());
  fs::permissions(C() / "ro", fs::perms::owner_all);
}

// A name differing only in case is the same file in DOS, so the save must not leave "dog.pg1"
// beside "DOG.PG1".
TEST_F(DosFilesTest, Create_ReplacesTheFileThatDiffersOnlyInCase) {
  Put(C() / "DOG.PG1", "old");
  auto files = Files();
  ASSERT_TRUE(WriteThrough(*files, "dog.pg1", "new"));
  EXPECT_EQ(Entries(C()), std::vector<std::string>{"DOG.PG1"});
  EXPECT_EQ(Get(C() / "DOG.PG1"), "new");
}

TEST_F(DosFilesTest, Handles_ReadSeekAndInvalidHandlesAreHarmless) {
  Put(C() / "data.bin", "0123456789");
  auto files = Files();
  FileHandle handle = files->Open("data.bin");
  ASSERT_NE(handle, kNoHandle);
  char buffer[16] = {};
  EXPECT_EQ(files->Read(handle, buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 4), "0123");
  // Seek counts from the start of the file, so from 8 only two of the ten bytes remain. Reading at
  // the end gives 0, and a later Seek back makes the file readable again.
  EXPECT_TRUE(files->Seek(handle, 8));
  EXPECT_EQ(files->Read(handle, buffer, sizeof buffer), 2u);
  EXPECT_EQ(std::string(buffer, 2), "89");
  EXPECT_EQ(files->Read(handle, buffer, sizeof buffer), 0u);
  EXPECT_TRUE(files->Seek(handle, 2));
  EXPECT_EQ(files->Read(handle, buffer, 1), 1u);
  EXPECT_EQ(buffer[0], '2');
  EXPECT_EQ(files->Write(handle, "x", 1), 0u);  // opened for reading only
  files->Close(handle);
  EXPECT_EQ(Get(C() / "data.bin"), "0123456789");

  // Nothing is open at this point, so all of these must be refused, including the number that was
  // valid until the Close above. Close itself gets them too and must simply return.
  for (FileHandle bad : {kNoHandle, 0, 4, handle, 999}) {
    EXPECT_EQ(files->Read(bad, buffer, sizeof buffer), 0u) << bad;
    EXPECT_EQ(files->Write(bad, "x", 1), 0u) << bad;
    EXPECT_FALSE(files->Seek(bad, 0)) << bad;
    files->Close(bad);
  }
  FileHandle created = files->Create("made.dat");
  EXPECT_EQ(files->Read(created, buffer, sizeof buffer), 0u);  // made for writing only
  files->Close(created);
}

TEST_F(DosFilesTest, Handles_TableHasAFixedSize) {
  Put(C() / "data.bin", "d");
  auto files = Files();
  std::vector<FileHandle> handles;
  // Opening the same file again takes a new place in the table, so sixteen opens fill it. Create
  // draws on the same table and is refused along with Open until one place, here from the middle,
  // is given back.
  for (int i = 0; i < kHandleTableSize; ++i) handles.push_back(files->Open("data.bin"));
  EXPECT_EQ(std::count(handles.begin(), handles.end(), kNoHandle), 0);
  EXPECT_EQ(files->Open("data.bin"), kNoHandle);
  EXPECT_EQ(files->Create("new.dat"), kNoHandle);
  files->Close(handles[3]);
  EXPECT_NE(files->Open("data.bin"), kNoHandle);
}

// As in DOS, the call returns a drive count and a caller learns of failure by finding the count
// not above the drive asked for. D: lies between two mapped drives, so the count cannot be one
// fixed number: at least 5 for E: (4), at most 3 for D: (3).
TEST_F(DosFilesTest, SelectDrive_CountIsAboveTheDriveExactlyWhenMapped) {
  auto files = Files(Mapping::CAndE);
  struct Case {
    uint8_t drive;
    bool mapped;
    uint8_t currentAfter;
  };
  // The rows run in order on one layer; a refused drive leaves the one chosen before it current.
  const Case cases[] = {
      {kDriveE, true, kDriveE},  {kDriveD, false, kDriveE}, {kDriveC, true, kDriveC},
      {kDriveA, false, kDriveC}, {1, false, kDriveC},       {25, false, kDriveC},
      {26, false, kDriveC},      {255, false, kDriveC},
  };
  for (const Case& c : cases) {
    uint8_t count = files->SelectDrive(c.drive);
    EXPECT_EQ(count > c.drive, c.mapped) << int(c.drive);
    EXPECT_EQ(files->CurrentDrive(), c.currentAfter) << int(c.drive);
  }
}

TEST_F(DosFilesTest, SelectDrive_FilesFollowTheCurrentDrive) {
  Put(C() / "where.txt", "on C");
  Put(E() / "where.txt", "on E");
  auto files = Files(Mapping::CAndE);
  EXPECT_EQ(ReadThrough(*files, "where.txt"), "on C");
  files->SelectDrive(kDriveE);
  EXPECT_EQ(ReadThrough(*files, "where.txt"), "on E");
  // A drive letter in the name overrides the current drive for that name only.
  EXPECT_EQ(ReadThrough(*files, "C:where.txt"), "on C");
  EXPECT_EQ(ReadThrough(*files, "d:where.txt"), std::nullopt);
}

TEST_F(DosFilesTest, ChangeDirectory_FollowsDosRules) {
  fs::create_directories(C() / "fonts" / "old");
  fs::create_directories(C() / "Designs");
  Put(C() / "readme.txt", "r");
  auto files = Files();
  struct Step {
    const char* path;
    bool succeeds;
    const char* directoryAfter;
  };
  // The steps share one layer, so a row starts in the directory the row before it left. Failure
  // leaves the directory alone, even when part of the path exists: "old\missing" from FONTS does
  // not stop in OLD. Going above the root fails, and a drive letter with no path after it is
  // refused. Paths are reported in capitals without a drive or a leading backslash.
  const Step steps[] = {
      {"fonts", true, "FONTS"},
      {"old", true, "FONTS\\OLD"},
      {"..", true, "FONTS"},
      {"\\designs", true, "DESIGNS"},
      {"\\", true, ""},
      {"..", false, ""},
      {"", false, ""},
      {"missing", false, ""},
      {"readme.txt", false, ""},
      {"/fonts/old", true, "FONTS\\OLD"},
      {"..\\..", true, ""},
      {"FONTS   ", true, "FONTS"},
      {"old\\missing", false, "FONTS"},
      {"C:\\", true, ""},
      {"c:fonts\\.\\old\\", true, "FONTS\\OLD"},
      {"\\..", false, "FONTS\\OLD"},
      {"C:", false, "FONTS\\OLD"},
      {"x:\\", false, "FONTS\\OLD"},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(files->ChangeDirectory(step.path), step.succeeds) << step.path;
    EXPECT_EQ(Directory(*files, kAskCurrent), step.directoryAfter) << step.path;
  }
}

// Once FONTS is current, a bare name is looked up there and not in the root as well, and a new
// file is created there. Reaching the root takes a leading backslash or "..".
TEST_F(DosFilesTest, ChangeDirectory_NamesResolveFromTheCurrentDirectory) {
  Put(C() / "top.txt", "top");
  Put(C() / "fonts" / "a.chr", "font a");
  auto files = Files();
  ASSERT_TRUE(files->ChangeDirectory("fonts"));
  EXPECT_EQ(ReadThrough(*files, "a.chr"), "font a");
  EXPECT_EQ(ReadThrough(*files, "top.txt"), std::nullopt);
  EXPECT_EQ(ReadThrough(*files, "\\top.txt"), "top");
  EXPECT_EQ(ReadThrough(*files, "..\\top.txt"), "top");
  ASSERT_TRUE(WriteThrough(*files, "b.chr", "font b"));
  EXPECT_EQ(Get(C() / "fonts" / "b.chr"), "font b");
}

TEST_F(DosFilesTest, ChangeDirectory_EachDriveKeepsItsOwn) {
  fs::create_directories(C() / "fonts");
  Put(E() / "stuff" / "x.dat", "x on E");
  auto files = Files(Mapping::CAndE);
  ASSERT_TRUE(files->ChangeDirectory("fonts"));
  // Changes the directory remembered for E: while C: stays the current drive. A name such as
  // "E:x.dat" then starts from STUFF and not from E:'s root.
  ASSERT_TRUE(files->ChangeDirectory("E:\\stuff"));
  EXPECT_EQ(files->CurrentDrive(), kDriveC);
  EXPECT_EQ(Directory(*files, kAskCurrent), "FONTS");
  EXPECT_EQ(Directory(*files, kAskC), "FONTS");
  EXPECT_EQ(Directory(*files, kAskE), "STUFF");
  EXPECT_EQ(Directory(*files, kAskD), "(unmapped)");
  // In this numbering 26 is Z:, so 27 is past the last letter and must be refused.
  EXPECT_EQ(Directory(*files, 27), "(unmapped)");
  EXPECT_EQ(ReadThrough(*files, "E:x.dat"), "x on E");
  files->SelectDrive(kDriveE);
  EXPECT_EQ(Directory(*files, kAskCurrent), "STUFF");
  EXPECT_EQ(ReadThrough(*files, "x.dat"), "x on E");
}

TEST_F(DosFilesTest, ChangeDirectory_RefusesAPathLongerThan64Characters) {
  const std::string level = "ABCDEFGH";
  fs::path deep = C();
  // All eight levels exist on the host, so the refusal below can only be about length: seven
  // levels make 7 * 8 + 6 = 62 characters, and one more with its backslash would make 71.
  for (int i = 0; i < 8; ++i) deep /= level;
  fs::create_directories(deep);
  auto files = Files();
  std::string seven;
  for (int i = 0; i < 7; ++i) seven += (i ? "\\" : "") + level;  // 62 characters
  ASSERT_TRUE(files->ChangeDirectory(seven.c_str()));
  EXPECT_EQ(Directory(*files, kAskCurrent), seven);
  EXPECT_FALSE(files->ChangeDirectory(level.c_str()));
  EXPECT_EQ(Directory(*files, kAskCurrent), seven);
}

// Only a bare name falls back to the resource folder; a drive letter or a backslash ties the name
// to the drive. Searches do not show the resources either.
TEST_F(DosFilesTest, Resources_PlainNamesFallBackForOpensOnly) {
  Put(Resources() / "default.sym", "resource template");
  Put(C() / "fonts" / "x.chr", "x");
  auto files = Files(Mapping::COnly, ResourceFolder::Set);
  EXPECT_EQ(ReadThrough(*files, "default .sym"), "resource template");
  EXPECT_EQ(ReadThrough(*files, "C:default.sym"), std::nullopt);
  EXPECT_EQ(ReadThrough(*files, "\\default.sym"), std::nullopt);
  EXPECT_TRUE(Found(*files, "*.sym").empty());
  ASSERT_TRUE(files->ChangeDirectory("fonts"));
  // The fallback does not depend on the current directory, though a file found there comes first,
  // as the last line shows.
  EXPECT_EQ(ReadThrough(*files, "DEFAULT.SYM"), "resource template");

  // A save goes to the current directory and leaves the resource as it was.
  ASSERT_TRUE(WriteThrough(*files, "default.sym", "local template"));
  EXPECT_EQ(Get(C() / "fonts" / "default.sym"), "local template");
  EXPECT_EQ(Get(Resources() / "default.sym"), "resource template");
  EXPECT_EQ(ReadThrough(*files, "default.sym"), "local template");
}

// Links in the resource folder may lead outside it, unlike those on a drive. Names are still
// matched without regard to case and padding, but a folder, a link to a missing file and a name
// with a path in it find nothing.
TEST_F(DosFilesTest, Resources_ReadThroughLinksWhereverTheyLead) {
  Put(sandbox_ / "store" / "default.sym", "stored template");
  Put(sandbox_ / "store" / "rulers.dat", "stored rulers");
  fs::create_symlink(sandbox_ / "store" / "default.sym", Resources() / "default.sym");
  fs::create_symlink("../store/rulers.dat", Resources() / "RULERS.DAT");
  fs::create_directory_symlink(sandbox_ / "store", Resources() / "store");
  fs::create_symlink(sandbox_ / "missing.chr", Resources() / "default.chr");
  auto files = Files(Mapping::COnly, ResourceFolder::Set);
  EXPECT_EQ(ReadThrough(*files, "default.sym"), "stored template");
  EXPECT_EQ(ReadThrough(*files, "rulers  .dat"), "stored rulers");
  EXPECT_EQ(ReadThrough(*files, "store"), std::nullopt);
  EXPECT_EQ(ReadThrough(*files, "default.chr"), std::nullopt);
  EXPECT_EQ(ReadThrough(*files, "store\\default.sym"), std::nullopt);
}

// The template exists on the host, but this layer was not told of the folder and must not find it.
TEST_F(DosFilesTest, Resources_NotConsultedWithoutAFolder) {
  Put(Resources() / "default.sym", "resource template");
  auto files = Files();
  EXPECT_EQ(ReadThrough(*files, "default.sym"), std::nullopt);
}

}  // namespace
}  // namespace vellomir
