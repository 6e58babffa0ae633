// Template files: loading whole, short and long files, the message for a missing one, saving
// with the tidy-up, a failed save, and choosing another template.
#include "symbols/template_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "shell/text_field.h"
#include "symbol_machine.h"
#include "symbols/symbol_picker.h"

namespace vellomir {
namespace {

using testing::SymbolMachine;
using testing::TemplateFile;

// Fills the template before a load, so that bytes the load did not touch can be told from those it
// wrote.
constexpr uint8_t kFormerByte = 0x77;
// The line and size differ from those of the live entries here, so the bytes a deleted entry
// leaves behind can be recognised in the saved file.
constexpr Symbol kDeleted{kSymbolDeletedColumn, 99, 9, 9};

// A template name is a fixed field of 12 characters: the base name padded with spaces to 8, then
// the extension. On the disk the padding is gone, so "mine    .sym" is the file mine.sym.
std::array<char, 12> NameOf(const char* text) {
  return FieldOf<12>(text);
}

TEST(TemplateFile, LoadTakesPictureEntriesAndBaseName) {
  SymbolMachine machine;
  TemplateFile file;
  file.PictureByte(0, 0) = 0xC3;
  file.Entry(0, {17, 16, 2, 2}).Entry(1, kDeleted).Entry(2, {40, 30, 3, 3});
  // The disk name is in capitals and the load asks for small letters, so the match must ignore
  // case as well as the padding.
  machine.machine.drive().WriteFile("ANIMALS.SYM", file.bytes);
  Template& symbols = machine.Symbols();
  // Both fields get values a new template would not be expected to hold, to show that the load
  // leaves them alone.
  symbols.modified = true;
  symbols.currentEntry = 9;

  ASSERT_TRUE(LoadTemplate(machine.app(), NameOf("animals .sym")));
  EXPECT_EQ(std::vector<uint8_t>(symbols.file.begin(), symbols.file.end()), file.bytes);
  EXPECT_EQ(std::string(symbols.name.begin(), symbols.name.end()), "animals .sym");
  // The count is taken from the loaded entries, and the deleted one in slot 1 is part of it.
  EXPECT_EQ(symbols.entryCount, 3);
  // Loading does not clear the flag; saving does. A caller that wants to keep changes has to save
  // before it loads.
  EXPECT_TRUE(symbols.modified);
  // The current entry may now lie past the 3 entries of the new file. SettleCurrentEntry brings
  // such a value back to a usable slot.
  EXPECT_EQ(symbols.currentEntry, 9);
}

TEST(TemplateFile, ShortFileReplacesOnlyTheStartAndLongFileIsCutAt8192Bytes) {
  SymbolMachine machine;
  Template& symbols = machine.Symbols();

  symbols.file.fill(kFormerByte);
  // A file of 100 bytes replaces bytes 0 to 99. The rest, entries included, stays as the former
  // template had it.
  machine.machine.drive().WriteFile("SHORT.SYM", std::vector<uint8_t>(100, 0x11));
  ASSERT_TRUE(LoadTemplate(machine.app(), NameOf("short   .sym")));
  EXPECT_EQ(symbols.file[99], 0x11);
  EXPECT_EQ(symbols.file[100], kFormerByte);
  EXPECT_EQ(symbols.file[kTemplateFileBytes - 1], kFormerByte);

  std::vector<uint8_t> longer(kTemplateFileBytes + 500, 0x22);
  // Marks the last byte that fits. Finding it at the same index shows that the long file is cut at
  // its end and not shifted.
  longer[kTemplateFileBytes - 1] = 0x33;
  machine.machine.drive().WriteFile("LONG.SYM", longer);
  ASSERT_TRUE(LoadTemplate(machine.app(), NameOf("long    .sym")));
  EXPECT_EQ(symbols.file[0], 0x22);
  EXPECT_EQ(symbols.file[kTemplateFileBytes - 1], 0x33);
}

TEST(TemplateFile, MissingFileLeavesTheTemplateAndSaysSoOnRow20) {
  SymbolMachine machine;
  Template& symbols = machine.Symbols();
  symbols.file.fill(kFormerByte);
  // Old text on the rows above and below the message shows that both are cleared and not just the
  // row written to.
  WritePrompt(machine.platform(), kPromptRow1, "old instruction");
  WritePrompt(machine.platform(), kPromptRow3, "old error");
  const auto before = symbols.file;

  EXPECT_FALSE(LoadTemplate(machine.app(), NameOf("nothere .sym")));
  EXPECT_EQ(symbols.file, before);
  // The name changes only with a successful load, so it still belongs to the picture in memory.
  EXPECT_EQ(std::string(symbols.name.begin(), symbols.name.end()), "default .sym");
  EXPECT_EQ(machine.Prompt(kPromptRow1), "");
  EXPECT_EQ(machine.Prompt(kPromptRow2),
            "The template couldn't be located with the directions given.");
  EXPECT_EQ(machine.Prompt(kPromptRow3), "");
  EXPECT_EQ(machine.platform().BellsRung(), 1u);
  // No key is typed in this test: the message stays for a fixed delay and then the load returns. A
  // failed save, in contrast, waits for a key.
  EXPECT_EQ(machine.platform().DelayUnitsElapsed(), 45055u);
}

TEST(TemplateFile, SaveWritesTheLiveEntriesSortedThenTheEndMarker) {
  SymbolMachine machine;
  Template& symbols = machine.Symbols();
  symbols.name = NameOf("mine    .sym");
  symbols.Picture()[5] = 0x5A;
  const Symbol a{50, 80, 2, 2}, b{17, 16, 4, 4}, c{30, 80, 1, 3};
  symbols.SetEntry(0, a);
  symbols.SetEntry(1, kDeleted);
  symbols.SetEntry(2, b);
  symbols.SetEntry(3, kDeleted);
  symbols.SetEntry(4, c);
  // The count takes in the two deleted entries. The save brings it down to 3 in memory too, so the
  // template and the file agree afterwards.
  symbols.entryCount = 5;
  symbols.modified = true;

  ASSERT_TRUE(SaveTemplate(machine.app()));
  const std::vector<uint8_t> written = machine.machine.drive().ReadFile("mine.sym");
  ASSERT_EQ(written.size(), static_cast<size_t>(kTemplateFileBytes));
  // Reads the saved bytes back through the test's own view of the file, independently of
  // LoadTemplate.
  TemplateFile file{written};
  EXPECT_EQ(file.PictureByte(0, 5), 0x5A);
  EXPECT_EQ(file.EntryAt(0), b);
  EXPECT_EQ(file.EntryAt(1), c);
  EXPECT_EQ(file.EntryAt(2), a);
  // The dropped entries became end markers and kept their other bytes.
  const Symbol dropped{kSymbolEndColumn, kDeleted.line, kDeleted.width, kDeleted.height};
  EXPECT_EQ(file.EntryAt(3), dropped);
  EXPECT_EQ(file.EntryAt(4), dropped);
  EXPECT_EQ(symbols.entryCount, 3);
  EXPECT_FALSE(symbols.modified);
  EXPECT_EQ(machine.platform().BellsRung(), 0u);
}

TEST(TemplateFile, FailedSaveKeepsTheOldFileAndTheModifiedFlagAndSaysSo) {
  struct Case {
    const char* name;
    const char* templateName;
    int64_t diskSpace;
  };
  // The two ways a save can fail: 1000 bytes of space cannot take a file of 8192, and a name with
  // an asterisk cannot be created.
  const Case cases[] = {
      {"disk full", "mine    .sym", 1000},
      {"create refused", "mi*e    .sym", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SymbolMachine machine;
    const std::vector<uint8_t> old(kTemplateFileBytes, 0x44);
    machine.machine.drive().WriteFile("mine.sym", old);
    Template& symbols = machine.Symbols();
    symbols.name = NameOf(c.templateName);
    symbols.modified = true;
    machine.platform().SetDiskSpaceForTesting(c.diskSpace);
    // The key has to be queued before the save starts, because the failure message does not return
    // without one.
    machine.Type("Space");

    // Starts as true so that the check below can pass only if SaveTemplate itself returned false.
    bool saved = true;
    EXPECT_TRUE(machine.Run([&](App&) { saved = SaveTemplate(machine.app()); }));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(symbols.modified);
    // The former contents are still complete, so a save that runs out of space must not leave a
    // shortened file in their place.
    EXPECT_EQ(machine.machine.drive().ReadFile("mine.sym"), old);
    EXPECT_FALSE(machine.machine.KeysLeft());  // the message waited for its key
    EXPECT_EQ(machine.platform().BellsRung(), 1u);
    EXPECT_EQ(machine.Prompt(kPromptRow3), "");  // and went away after it
  }
}

TEST(TemplateFile, FailedSaveMessageStaysUntilAKeyIsPressed) {
  SymbolMachine machine;
  machine.Symbols().modified = true;
  machine.platform().SetDiskSpaceForTesting(0);
  // With no key queued, the save never gets past its message and Run reports false. That leaves
  // the message on the screen for the check below.
  EXPECT_FALSE(machine.Run([&](App&) { SaveTemplate(machine.app()); }));
  EXPECT_EQ(machine.Prompt(kPromptRow3),
            "The template could not be saved. Press any key to continue.");
}

TEST(TemplateFile, ChooseTemplateSavesTheModifiedOneAndLoadsTheChosenFile) {
  SymbolMachine machine;
  TemplateFile other;
  other.Entry(0, {20, 20, 2, 2});
  other.PictureByte(4, 3) = 0x99;
  machine.machine.drive().WriteFile("BIRDS.SYM", other.bytes);
  machine.machine.drive().WriteFile("CATS.SYM", TemplateFile{}.bytes);
  Template& symbols = machine.Symbols();
  symbols.name = NameOf("mine    .sym");
  symbols.Picture()[0] = 0x12;
  symbols.modified = true;
  // Both files are on the disk before the choice, and BIRDS is listed ahead of CATS, so RETURN
  // alone takes it.
  machine.Type("Enter");  // the first name listed

  EXPECT_TRUE(machine.Run([&](App&) { ChooseTemplate(machine.app()); }));
  // The changed picture reached its own file before the chosen one replaced it in memory.
  EXPECT_EQ(machine.machine.drive().ReadFile("mine.sym")[0], 0x12);
  // The name takes the capitals of the disk listing and is padded to the field's width again.
  EXPECT_EQ(std::string(symbols.name.begin(), symbols.name.end()), "BIRDS   .sym");
  EXPECT_EQ(symbols.Picture()[kViewWidthBytes * 4 + 3], 0x99);
  EXPECT_EQ(symbols.entryCount, 1);
  // The save cleared the flag. The load after it does not touch the flag.
  EXPECT_FALSE(symbols.modified);
}

TEST(TemplateFile, ChooseTemplateKeepsTheModifiedOneActiveWhenItsSaveFails) {
  SymbolMachine machine;
  machine.machine.drive().WriteFile("BIRDS.SYM", TemplateFile{}.bytes);
  Template& symbols = machine.Symbols();
  symbols.Picture()[0] = 0x12;
  symbols.modified = true;
  machine.platform().SetDiskSpaceForTesting(0);
  // The space answers the failure message. The RETURN is there to be left over: if the picker
  // opened after all, it would use up the key and load BIRDS.
  machine.Type("Space Enter");  // the failure acknowledged; no picker takes the RETURN

  EXPECT_TRUE(machine.Run([&](App&) { ChooseTemplate(machine.app()); }));
  EXPECT_TRUE(machine.machine.KeysLeft());
  EXPECT_TRUE(symbols.modified);
  EXPECT_EQ(symbols.Picture()[0], 0x12);
  EXPECT_EQ(std::string(symbols.name.begin(), symbols.name.end()), "default .sym");
}

TEST(TemplateFile, ChooseTemplateNamesTheActiveOneAndKeepsItOnEscape) {
  SymbolMachine machine;
  machine.machine.drive().WriteFile("BIRDS.SYM", TemplateFile{}.bytes);
  Template& symbols = machine.Symbols();
  // Changes the picture without setting the modified flag, so nothing is saved, and a reload of
  // any file would show as a lost byte.
  symbols.Picture()[0] = 0x12;
  machine.Type("Esc");
  EXPECT_TRUE(machine.Run([&](App&) { ChooseTemplate(machine.app()); }));
  // The prompt gives the base name alone, without padding or extension.
  EXPECT_EQ(machine.Prompt(kPromptRow1), "Active template : default");
  EXPECT_EQ(symbols.Picture()[0], 0x12);
  EXPECT_EQ(std::string(symbols.name.begin(), symbols.name.end()), "default .sym");
}

}  // namespace
}  // namespace vellomir
