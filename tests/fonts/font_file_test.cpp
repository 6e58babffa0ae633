// Font files: where glyphs lie, the new font's exact bytes, reading whole, long, short and
// refused files, writing, and choosing another font.
#include "fonts/font_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "font_machine.h"
#include "fonts/choose_font.h"
#include "fonts/font_layout.h"

namespace vellomir {
namespace {

using testing::FontBytes;
using testing::FontMachine;

// A value that appears in no file these tests write, so a buffer byte still holding it was not
// touched by the read.
constexpr uint8_t kFormerByte = 0x5A;

// A file is a 7-byte head, then one glyph for each code from 32 to 126. A glyph takes 5 bytes a
// row plus one advance byte, 41 for vSize 8, so "A" starts at 7 + 33 x 41 = 1360.
TEST(FontLayout, GlyphOffsetsOfTheFirstTheLetterAAndTheLastCodeForVSize8) {
  EXPECT_EQ(GlyphOffset(8, 32), 7);
  EXPECT_EQ(GlyphOffset(8, 65), 1360);
  EXPECT_EQ(GlyphOffset(8, 65) + 5 * 8, 1400);  // the advance of "A"
  EXPECT_EQ(GlyphOffset(8, 126), 3861);
  EXPECT_EQ(GlyphOffset(8, 126) + GlyphBytes(8), FontFileBytes(8));
  EXPECT_EQ(FontFileBytes(8), 3902);
  EXPECT_EQ(FontFileBytes(16), 7702);
  EXPECT_EQ(FontFileBytes(40), 19102);
  // The buffer holds exactly the tallest font allowed: 7 + 95 x (5 x 40 + 1) = 19102 bytes.
  EXPECT_EQ(FontFileBytes(40), kFontBufferBytes);
}

TEST(FontLayout, NewSmallFontOf6By8IsTheSizesTheMaskAndClearGlyphsAdvancing6) {
  // The head is hSize, vSize and the five mask bytes; 252 is 0xFC, the top six bits for six dots.
  std::vector<uint8_t> expected = {6, 8, 252, 0, 0, 0, 0};
  for (int glyph = 0; glyph < 95; ++glyph) {
    expected.insert(expected.end(), 40, 0);
    expected.push_back(6);
  }
  ASSERT_EQ(expected.size(), 3902u);
  EXPECT_EQ(FontBytes(6, 8).bytes, expected);
}

// Dots fill each byte from its high bit, so 17 dots are two full bytes and the top bit of the
// third.
TEST(FontLayout, CellMasksAtByteEdges) {
  EXPECT_EQ(CellMaskFor(1), (GlyphRow{0x80, 0, 0, 0, 0}));
  EXPECT_EQ(CellMaskFor(8), (GlyphRow{0xFF, 0, 0, 0, 0}));
  EXPECT_EQ(CellMaskFor(17), (GlyphRow{0xFF, 0xFF, 0x80, 0, 0}));
  EXPECT_EQ(CellMaskFor(40), (GlyphRow{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(FontFile, LoadReadsAWholeFontAndALongerFileUpTo19102Bytes) {
  FontMachine machine;
  // With vSize 40 the font fills the whole buffer, so the 898 bytes of 0xEE after it in the file
  // have no room and must be dropped.
  FontBytes font(12, 40);
  font.Row('A', 39)[0] = 0xF0;
  std::vector<uint8_t> longer = font.bytes;
  longer.resize(20000, 0xEE);
  machine.machine.drive().WriteFile("BIG.CHR", longer);

  ASSERT_EQ(LoadFontFile(machine.platform(), "big     .chr", machine.app().font), FontLoad::Loaded);
  const auto& buffer = machine.app().font.buffer;
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.end()), font.bytes);
}

// Unlike LoadFontFile, ReadFontFile accepts a file that ends before its sizes say: these 9 bytes
// land in buffer[0] to buffer[8] and nothing after them changes.
TEST(FontFile, StartUpReadOfAShortFileLeavesTheRestOfTheBufferAsItWas) {
  FontMachine machine;
  machine.app().font.buffer.fill(kFormerByte);
  machine.machine.drive().WriteFile("SHORT.CHR", {6, 8, 252, 0, 0, 0, 0, 1, 2});
  ASSERT_EQ(ReadFontFile(machine.platform(), "short   .chr", machine.app().font), FontRead::Loaded);
  const auto& buffer = machine.app().font.buffer;
  EXPECT_EQ(buffer[8], 2);
  EXPECT_EQ(buffer[9], kFormerByte);
  EXPECT_EQ(buffer.back(), kFormerByte);
}

TEST(FontFile, RefusedFilesLeaveTheFontBufferExactlyAsItWas) {
  struct Case {
    const char* fault;
    std::vector<uint8_t> bytes;
    FontLoad result;
  };
  // 3901 bytes where sizes 6 by 8 call for 3902: only the last glyph's advance is gone, and that
  // is enough to refuse the file.
  std::vector<uint8_t> oneShort = FontBytes(6, 8).bytes;
  oneShort.pop_back();
  std::vector<uint8_t> wide = FontBytes(6, 8).bytes;
  wide[0] = 41;
  std::vector<uint8_t> flat = FontBytes(6, 8).bytes;
  flat[1] = 0;
  std::vector<uint8_t> narrow = FontBytes(6, 8).bytes;
  narrow[0] = 0;
  // A file under 7 bytes has no head to judge. The vSize 255 file is also far too short, yet the
  // answer is BadSizes: the sizes are judged before the length they imply.
  const Case cases[] = {
      {"one byte short", oneShort, FontLoad::TooShort},
      {"hSize 41", wide, FontLoad::BadSizes},
      {"vSize 0", flat, FontLoad::BadSizes},
      {"hSize 0", narrow, FontLoad::BadSizes},
      {"shorter than the head", {6, 8, 252}, FontLoad::NoHead},
      {"one byte", {6}, FontLoad::NoHead},
      {"empty", {}, FontLoad::NoHead},
      {"vSize 255", {6, 255, 252, 0, 0, 0, 0, 0, 0, 0}, FontLoad::BadSizes},
  };
  for (const Case& c : cases) {
    FontMachine machine;
    machine.app().font.buffer.fill(kFormerByte);
    machine.machine.drive().WriteFile("BAD.CHR", c.bytes);
    EXPECT_EQ(LoadFontFile(machine.platform(), "BAD     .chr", machine.app().font), c.result)
        << c.fault;
    // ASSERT stops at the first changed byte instead of reporting thousands.
    for (uint8_t byte : machine.app().font.buffer) ASSERT_EQ(byte, kFormerByte) << c.fault;
  }
}

TEST(FontFile, WriteTakesExactlyTheFontsBytesAndAFailedWriteKeepsTheOldFile) {
  FontMachine machine;
  FontBytes font(6, 8);
  // The last row of the last glyph, at 3861 + 5 x 7 = 3896, so a write that stops early shows.
  font.Row('~', 7)[0] = 0xFC;
  machine.MakeActive(font, "SMALL   .chr");
  machine.app().font.buffer[3902] = 0x99;  // beyond the font: never written
  ASSERT_TRUE(WriteFontFile(machine.platform(), machine.app().font));
  EXPECT_EQ(machine.FontFile("SMALL.chr"), font.bytes);

  machine.platform().SetDiskSpaceForTesting(100);
  // Makes the buffer differ from the file in the first glyph byte; without it a write that went
  // through would leave the same bytes as one that failed.
  machine.app().font.buffer[7] = 0xFF;
  EXPECT_FALSE(WriteFontFile(machine.platform(), machine.app().font));
  EXPECT_EQ(machine.FontFile("SMALL.chr"), font.bytes);
}

TEST(ChooseFont, CancelledKeepsTheNameNotTheQuestionMarks) {
  FontMachine machine;
  machine.machine.drive().WriteFile("SMALL.CHR", FontBytes(6, 8).bytes);
  machine.Type("Esc");
  // The inner check runs only if ChooseFont returns; asserting that Run is true keeps it from
  // being skipped unnoticed when the keys run out.
  ASSERT_TRUE(machine.Run([](App& app) { EXPECT_EQ(ChooseFont(app), FontChoice::Cancelled); }));
  EXPECT_EQ(machine.FontName(), "default .chr");
}

TEST(ChooseFont, ShowsTheActiveNameAndLoadsTheChosenFileUnderItsPaddedName) {
  FontMachine machine;
  FontBytes small(6, 8);
  small.Row('A', 0)[0] = 0x84;
  machine.machine.drive().WriteFile("SMALL.CHR", small.bytes);
  // The keys run out in the picker: row 19 names the active font.
  EXPECT_FALSE(machine.Run([](App& app) { ChooseFont(app); }));
  EXPECT_EQ(machine.Prompt(kPromptRow1), "The active Font file is : default");

  machine.Type("Enter");
  ASSERT_TRUE(machine.Run([](App& app) { EXPECT_EQ(ChooseFont(app), FontChoice::Loaded); }));
  EXPECT_EQ(machine.FontName(), "SMALL   .chr");
  const auto& buffer = machine.app().font.buffer;
  // Only the font's own 3902 bytes are compared, since the buffer is longer than this font.
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 3902), small.bytes);
}

TEST(ChooseFont, ARefusedFileIsExplainedByItsFault) {
  std::vector<uint8_t> wide = FontBytes(6, 8).bytes;
  wide[0] = 41;
  struct Case {
    const char* fault;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // The two messages about length part at the 7-byte head: six bytes cannot be a font at all,
  // while eight have valid sizes but lack the glyphs.
  const Case cases[] = {
      {"one byte", {6}, "That file is too short to be a font file."},
      {"six bytes", {6, 8, 252, 0, 0, 0}, "That file is too short to be a font file."},
      {"hSize 41", wide, "That file is no font: its sizes are not within 1 to 40."},
      {"cut short", {6, 8, 252, 0, 0, 0, 0, 0}, "That font file is shorter than its sizes say."},
  };
  for (const Case& c : cases) {
    FontMachine machine;
    machine.machine.drive().WriteFile("BAD.CHR", c.bytes);
    machine.Type("Enter");  // choose BAD; the keys run out at the message
    EXPECT_FALSE(machine.Run([](App& app) { ChooseFont(app); })) << c.fault;
    EXPECT_EQ(machine.Prompt(kPromptRow2), c.message) << c.fault;
  }
}

TEST(ChooseFont, AFileThatIsNoFontIsRefusedWithAMessageAndTheOldNameStaysWithTheOldFont) {
  FontMachine machine;
  std::vector<uint8_t> bad = FontBytes(6, 8).bytes;
  // The head stays valid, so only the length, 1000 of 3902 bytes, is at fault.
  bad.resize(1000);
  machine.machine.drive().WriteFile("BROKEN.CHR", bad);
  // A copy, not a reference, so that it still holds the old font after both runs.
  const auto before = machine.app().font.buffer;
  machine.Type("Enter");  // choose BROKEN; the keys run out at the message
  EXPECT_FALSE(machine.Run([](App& app) { ChooseFont(app); }));
  EXPECT_EQ(machine.Prompt(kPromptRow2), "That font file is shorter than its sizes say.");
  EXPECT_EQ(machine.Prompt(kPromptRow3), "The active font stays. Press any key to continue.");
  EXPECT_EQ(machine.machine.Bells(), 1u);

  // The second run answers the message with Space, so ChooseFont returns; a refused file gives the
  // same Cancelled as ESC in the picker, and the prompt row is blank again.
  machine.Type("Enter Space");
  ASSERT_TRUE(machine.Run([](App& app) { EXPECT_EQ(ChooseFont(app), FontChoice::Cancelled); }));
  EXPECT_EQ(machine.FontName(), "default .chr");
  EXPECT_TRUE(machine.app().font.buffer == before);
  EXPECT_EQ(machine.Prompt(kPromptRow2), "");
}

}  // namespace
}  // namespace vellomir
