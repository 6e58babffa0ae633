// vellomir convert on files in a temporary folder: round trips between the program's files and
// PNG, PBM and MacPaint (netpbm's tools standing in for the others that read them), pictures
// of other sizes and greys, templates and their boxes, refusals, and many files at once, on
// the processors the run may use.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "cli/convert_command.h"
#include "convert/design_pictures.h"
#include "files/pbm_files.h"
#include "files/png_files.h"
#include "convert/template_pictures.h"
#include "page/page_file.h"
#include "fonts/font_layout.h"
#include "page/page_buffer.h"
#include "support/temp_drive.h"
#include "symbols/template.h"
#include "tools/macpaint.h"

namespace vellomir {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::TempDrive;

// A bitmap of varied ink: runs, single dots and blank stretches.
Bitmap MixedBitmap(int width, int height, unsigned seed) {
  // The generator is seeded here and drawn from in a fixed order, so equal arguments give equal
  // bitmaps. The tests rely on this when they build the expected picture a second time instead of
  // keeping it.
  Bitmap bitmap(width, height);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Blocks of 16 by 8 dots alternate along diagonals: one in three is random, the others have
      // ink on every seventh dot. Dot (0, 0) lies in a random block; dot (21, 0) is in block 1 and
      // has ink because 21 % 7 is 0, while (16, 0) has none.
      const bool ink = (x / 16 + y / 8) % 3 == 0 ? random() % 2 == 0 : (x + y) % 7 == 0;
      if (ink) bitmap.SetInk(x, y);
    }
  }
  return bitmap;
}

// The members are bitmap, title and author, in that order. Every call builds the same full-size
// page, so a test may encode one and compare the result with another.
Picture PagePicture() {
  return {MixedBitmap(kPageWidthDots, kPageHeightLines, 1), "A view of the harbour", "Ann Lee"};
}

// Tests name files relative to the folder, and the call operator turns such a name into the full
// path that ConvertFile and RunConvert are given. Anything passed on directly, such as boxesPath
// or a word of a command line, has to go through that operator first.
struct Folder {
  TempDrive drive;
  std::string operator()(const std::string& name) const { return (drive / name).string(); }
  void Write(const std::string& name, const Bytes& bytes) const { drive.WriteFile(name, bytes); }
  Bytes Read(const std::string& name) const { return drive.ReadFile(name); }
  bool Has(const std::string& name) const { return drive.Exists(name); }
  Conversion Convert(const std::string& in, const std::string& out,
                     const ConvertOptions& options = {}) const {
    return ConvertFile((*this)(in), (*this)(out), options);
  }
  // Runs the command from inside the folder, so it can use bare file names and redirect its output
  // there. The result is that of std::system, with 0 for success.
  int Shell(const std::string& command) const {
    return std::system(("cd '" + drive.Path().string() + "' && " + command).c_str());
  }
};

// Only the status of the shell's lookup counts; its output is thrown away. Tests that need the
// tools skip themselves when this is false, so a machine without netpbm does not fail them.
bool HasNetpbm() {
  return std::system("command -v pbmtomacp macptopbm >/dev/null 2>&1") == 0;
}

// EXPECT is used because ASSERT can only leave a function that returns void. After a failed decode
// the caller's comparison still runs, on whatever the bitmap then holds.
Bitmap PbmOf(const Bytes& file) {
  Bitmap bitmap;
  std::string error;
  EXPECT_TRUE(DecodePbm(file, bitmap, error)) << error;
  return bitmap;
}

TEST(Convert, PageThroughPngOrPbmComesBackByteForByte) {
  Folder folder;
  const Bytes page = EncodePageFile(PagePicture());
  folder.Write("ART.PG1", page);
  // Both rounds write BACK.PG2, so the second conversion also has to replace a file that is
  // already there.
  for (const char* picture : {"art.png", "art.pbm"}) {
    ASSERT_EQ(folder.Convert("ART.PG1", picture).exitStatus, 0) << picture;
    ASSERT_EQ(folder.Convert(picture, "BACK.PG2").exitStatus, 0) << picture;
    const Bytes back = folder.Read("BACK.PG2");
    if (std::string(picture) == "art.png") {
      EXPECT_EQ(back, page) << "the PNG keeps author and title";
    } else {
      // A PBM brings back no author or title, so the header may differ and only the bytes after it
      // are compared.
      EXPECT_EQ(Bytes(back.begin() + kPageHeaderBytes, back.end()),
                Bytes(page.begin() + kPageHeaderBytes, page.end()));
    }
  }
  // Ink is black: the PBM's bits are the page's.
  EXPECT_TRUE(PbmOf(folder.Read("art.pbm")).bits == PagePicture().bitmap.bits);
}

// MacPaint's picture is 576 by 720 dots and the page is larger, so the round trip loses everything
// to the right and below.
TEST(Convert, PageThroughMacPaintKeepsItsTopLeftCorner) {
  Folder folder;
  folder.Write("ART.PG1", EncodePageFile(PagePicture()));
  ASSERT_EQ(folder.Convert("ART.PG1", "ART.MAC").exitStatus, 0);
  ASSERT_EQ(folder.Convert("ART.MAC", "BACK.PG1").exitStatus, 0);
  Picture back;
  std::string error;
  ASSERT_TRUE(DecodePageFile(folder.Read("BACK.PG1"), back, error)) << error;
  const Bitmap corner = PlacedTopLeft(PagePicture().bitmap, 576, 720);
  // The expected page is made by cutting to the corner and then placing that on an empty page.
  // This also checks that the area MacPaint could not hold comes back without ink.
  EXPECT_TRUE(back.bitmap.bits == PlacedTopLeft(corner, kPageWidthDots, kPageHeightLines).bits);
  EXPECT_EQ(back.title, "A view of the harbour");  // the Macintosh name
  // Wrapped, as MacBinary II: a Macintosh tool knows it for a MacPaint document.
  const Bytes mac = folder.Read("ART.MAC");
  // MacBinary files are made of 128-byte blocks, so the data after the header must be padded to a
  // whole block.
  EXPECT_EQ(mac.size() % 128, 0u);
  // The MacBinary header holds the file type in bytes 65 to 68 and the creator in 69 to 72: PNTG,
  // then MPNT.
  EXPECT_EQ(std::string(mac.begin() + 65, mac.begin() + 73), "PNTGMPNT");
  // The skip stands after the checks that need no tool, so those run on every machine. Only the
  // reading by macptopbm is left out.
  if (!HasNetpbm()) GTEST_SKIP() << "no netpbm";
  ASSERT_EQ(folder.Shell("macptopbm ART.MAC > tool.pbm 2>/dev/null"), 0);
  EXPECT_TRUE(PbmOf(folder.Read("tool.pbm")).bits == corner.bits);
}

// The same picture arrives three ways: bare, with a MacBinary II header, and with an older header.
// All three must give the same dots and differ only in where the title comes from.
TEST(Convert, MacPaintFromAnotherToolArrivesDotForDot) {
  if (!HasNetpbm()) GTEST_SKIP() << "no netpbm";
  Folder folder;
  const Bitmap source = MixedBitmap(576, 720, 7);
  folder.Write("source.pbm", EncodePbm(source));
  ASSERT_EQ(folder.Shell("pbmtomacp source.pbm > BARE.MAC"), 0);
  const Bytes bare = folder.Read("BARE.MAC");
  auto wrap = [&bare](const MacBinaryHeader& header) {
    Bytes wrapped(header.size() + bare.size());
    // The inner copy returns the position just after the header, which is where the outer copy
    // puts the MacPaint data. The buffer is sized for both beforehand.
    std::copy(bare.begin(), bare.end(), std::copy(header.begin(), header.end(), wrapped.begin()));
    return wrapped;
  };
  const MacBinaryHeader header = MakeMacBinaryHeader("Wrapped", uint32_t(bare.size()));
  folder.Write("WRAPPED.MAC", wrap(header));
  // MacBinary I of another type: no CRC, no version bytes; the wrapper is still taken off.
  MacBinaryHeader older = header;
  // The type is overwritten in place with TEXT, so the wrapper has to be recognised without the
  // MacPaint type. The Macintosh name and the data length stay as they were.
  std::copy_n("TEXT", 4, older.begin() + 65);
  std::fill(older.begin() + 122, older.end(), 0);
  folder.Write("OLDER.MAC", wrap(older));
  for (const char* name : {"BARE", "WRAPPED", "OLDER"}) {
    // The PBM keeps MacPaint's own 576 by 720 dots, so its bits equal the source directly. The
    // page made further down is compared with the source placed on 960 by 1088.
    ASSERT_EQ(folder.Convert(std::string(name) + ".MAC", std::string(name) + ".pbm").exitStatus, 0);
    EXPECT_TRUE(PbmOf(folder.Read(std::string(name) + ".pbm")).bits == source.bits) << name;
    ASSERT_EQ(folder.Convert(std::string(name) + ".MAC", std::string(name) + ".PG1").exitStatus, 0);
    Picture page;
    std::string error;
    ASSERT_TRUE(DecodePageFile(folder.Read(std::string(name) + ".PG1"), page, error));
    EXPECT_TRUE(page.bitmap.bits == PlacedTopLeft(source, 960, 1088).bits) << name;
    // Without a wrapper the title is taken from the file's name. With one it is the name inside
    // the header, so OLDER.MAC is titled Wrapped as well.
    EXPECT_EQ(page.title, name == std::string("BARE") ? "BARE" : "Wrapped") << name;
  }
}

// One picture is smaller than the page both ways and one larger both ways. Widths of 13 and 1001
// are not multiples of 8, so the last byte of each PBM row is only partly used.
TEST(Convert, OtherSizesArePlacedTopLeftAndCut) {
  Folder folder;
  const Bitmap small = MixedBitmap(13, 5, 3);
  const Bitmap large = MixedBitmap(1001, 1100, 4);
  folder.Write("small.pbm", EncodePbm(small));
  folder.Write("large.pbm", EncodePbm(large));
  for (const auto& [name, bitmap] : {std::pair{"small", &small}, std::pair{"large", &large}}) {
    ASSERT_EQ(folder.Convert(std::string(name) + ".pbm", std::string(name) + ".pg1").exitStatus, 0);
    Picture page;
    std::string error;
    ASSERT_TRUE(DecodePageFile(folder.Read(std::string(name) + ".pg1"), page, error));
    EXPECT_TRUE(page.bitmap.bits == PlacedTopLeft(*bitmap, 960, 1088).bits) << name;
    // Dot (12, 4) is the last one of the small picture. Reading it from both bitmaps checks the
    // position without relying on PlacedTopLeft, which the line above uses for its expected value.
    EXPECT_EQ(page.bitmap.Ink(12, 4), bitmap->Ink(12, 4));
  }
  Picture page;
  std::string error;
  ASSERT_TRUE(DecodePageFile(folder.Read("small.pg1"), page, error));
  // A row of 13 dots takes two bytes and leaves three bits over. Dot 13 is the first of those
  // bits.
  EXPECT_FALSE(page.bitmap.Ink(13, 0));  // the PBM's row padding is not ink
}

TEST(Convert, GreysBecomeInkBelowTheThresholdOrDithered) {
  Folder folder;
  // Four bands of grey, 0, 100, 200 and 255, each 64 dots wide.
  const int width = 256;
  const int height = 64;
  Bytes indices(size_t(width) * height);
  // The column divided by 64 is the palette index: dot 130 of a row gives 130 / 64 = 2, which is
  // grey 200. Every row is the same.
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = uint8_t(i % width / 64);
  Bytes png;
  ASSERT_TRUE(EncodePalettePng(
      width, height, indices, {{0, 0, 0}, {100, 100, 100}, {200, 200, 200}, {255, 255, 255}}, png));
  folder.Write("grey.png", png);
  struct Case {
    int threshold;
    bool ink[4];
  };
  // A dot becomes ink when its grey is below the threshold. At 128 that takes 0 and 100, and 201
  // just takes in 200. The ends are covered too: 0 makes nothing ink, not even black, and 256
  // makes everything ink, even white.
  for (const Case c :
       {Case{128, {true, true, false, false}}, Case{201, {true, true, true, false}},
        Case{0, {false, false, false, false}}, Case{256, {true, true, true, true}}}) {
    ConvertOptions options;
    options.threshold = c.threshold;
    ASSERT_EQ(folder.Convert("grey.png", "grey.pbm", options).exitStatus, 0);
    const Bitmap ink = PbmOf(folder.Read("grey.pbm"));
    for (int band = 0; band < 4; ++band) {
      // One dot per band is enough, since a band has a single grey and no dithering is on. Ten
      // dots in keeps it clear of the band's edge.
      EXPECT_EQ(ink.Ink(band * 64 + 10, 10), c.ink[band]) << c.threshold << " band " << band;
    }
  }
  ConvertOptions dither;
  dither.shading = Shading::Dither;
  ASSERT_EQ(folder.Convert("grey.png", "dither.pbm", dither).exitStatus, 0);
  const Bitmap dithered = PbmOf(folder.Read("dither.pbm"));
  // The share of ink in one band, counted over its 64 columns and all 64 lines, or 4096 dots.
  auto inkShare = [&](int band) {
    int count = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = band * 64; x < band * 64 + 64; ++x) count += dithered.Ink(x, y);
    }
    return count / double(64 * height);
  };
  EXPECT_EQ(inkShare(0), 1.0);
  // Dithering should ink the share of dots that the grey lacks to white: about 0.61 for grey 100
  // and 0.22 for grey 200, within 0.05. Pure black and pure white leave no room for error and are
  // compared exactly.
  EXPECT_NEAR(inkShare(1), 1 - 100 / 255.0, 0.05);
  EXPECT_NEAR(inkShare(2), 1 - 200 / 255.0, 0.05);
  EXPECT_EQ(inkShare(3), 0.0);
}

// Goes from picture and boxes to a template, back to both, and to a template again. The first list
// is untidy, the second is what the converter writes, and both must lead to the same bytes.
TEST(Convert, TemplateFromPictureAndBoxesAndBackToBoxes) {
  Folder folder;
  const Bitmap picture = MixedBitmap(496, 128, 9);
  folder.Write("art.pbm", EncodePbm(picture));
  // The list is out of order and has a comment line, an empty line, a remark after the numbers and
  // a carriage return at the end, all of which the reader must accept.
  const std::string boxes =
      "# x y width height\n"
      "64 40 16 20\n"
      "\n"
      "3 2 10 8   # widened to 0 and 16 dots\n"
      "0 40 32 64\r\n";
  folder.Write("boxes.txt", Bytes(boxes.begin(), boxes.end()));
  ConvertOptions options;
  options.boxesPath = folder("boxes.txt");
  ASSERT_EQ(folder.Convert("art.pbm", "ART.SYM", options).exitStatus, 0);
  const Bytes sym = folder.Read("ART.SYM");
  ASSERT_EQ(sym.size(), 8192u);
  // A row of 496 dots is 62 bytes, and 128 rows make 7936. The picture fills the file up to there
  // and the boxes take the remaining 256 bytes.
  EXPECT_TRUE(Bytes(sym.begin(), sym.begin() + 7936) == picture.bits);
  // In reading order, in screen terms: column 17 + x / 8, line 16 + y.
  EXPECT_EQ(Bytes(sym.begin() + 7936, sym.begin() + 7936 + 16),
            (Bytes{17, 18, 2, 8, 17, 56, 4, 64, 25, 56, 2, 20, 0, 0, 0, 0}));
  // Back: the picture and the boxes as they now stand, which make the same template again.
  ConvertOptions write;
  // The direction decides what boxesPath means: it is written when the input is a template and
  // read when the output is one.
  write.boxesPath = folder("again.txt");
  ASSERT_EQ(folder.Convert("ART.SYM", "again.pbm", write).exitStatus, 0);
  EXPECT_TRUE(PbmOf(folder.Read("again.pbm")).bits == picture.bits);
  const Bytes again = folder.Read("again.txt");
  // The boxes come out sorted by line and then by column, with the widened one as 0 2 16 8. The
  // text is searched for, not compared whole, so other lines may stand around it.
  EXPECT_NE(std::string(again.begin(), again.end()).find("0 2 16 8\n0 40 32 64\n64 40 16 20\n"),
            std::string::npos);
  ConvertOptions read;
  read.boxesPath = folder("again.txt");
  ASSERT_EQ(folder.Convert("again.pbm", "AGAIN.SYM", read).exitStatus, 0);
  EXPECT_EQ(folder.Read("AGAIN.SYM"), sym);
  // The sheet: twice the picture on a margin of 8 dots.
  ASSERT_EQ(folder.Convert("ART.SYM", "sheet.png").exitStatus, 0);
  GreyImage sheet;
  std::string error;
  ASSERT_TRUE(DecodePng(folder.Read("sheet.png"), sheet, error)) << error;
  // Twice 496 plus a margin of 8 on both sides is 1008, and twice 128 plus the same is 272.
  EXPECT_EQ(sheet.widthDots, 1008);
  EXPECT_EQ(sheet.heightLines, 272);
}

// Counts only dots of grey 0, so anything a sheet draws in a lighter grey is left out of the
// number. The sheet's width is handed back through the last parameter.
int BlackDots(const Folder& folder, const std::string& png, int& width) {
  GreyImage image;
  std::string error;
  EXPECT_TRUE(DecodePng(folder.Read(png), image, error)) << error;
  width = image.widthDots;
  return int(std::count(image.grey.begin(), image.grey.end(), 0));
}

TEST(Convert, FontSpecimenShowsTheGlyphsWithinTheirCells) {
  Folder folder;
  Bytes font(size_t(FontFileBytes(8)));
  MakeNewFont(font.data(), 6, 8);
  uint8_t* a = font.data() + GlyphOffset(8, 'A');
  // The font is 6 dots wide, but a glyph row is stored in whole bytes, so 0xFF sets two bits that
  // lie outside the cell.
  for (int row = 0; row < 8; ++row) a[kGlyphRowBytes * row] = 0xFF;  // 2 dots past the cell
  folder.Write("SIX.CHR", font);
  ASSERT_EQ(folder.Convert("SIX.CHR", "six.png").exitStatus, 0);
  int width = 0;
  // Each of the 6 by 8 dots is drawn two by two, which makes 192 black dots. If the two extra bits
  // of each row were drawn, the count would be 256.
  EXPECT_EQ(BlackDots(folder, "six.png", width), 2 * 2 * 6 * 8);  // only the cell's 6 dots
  Bytes badSize = font;
  // 41 is the first value above the accepted range of 1 to 40.
  badSize[0] = 41;
  folder.Write("BIG.CHR", badSize);
  // A single missing byte at the end must be enough for a refusal.
  folder.Write("SHORT.CHR", Bytes(font.begin(), font.end() - 1));
  EXPECT_NE(folder.Convert("BIG.CHR", "big.png").message.find("both must be 1..40"),
            std::string::npos);
  EXPECT_NE(folder.Convert("SHORT.CHR", "short.png").message.find("ends before its last glyph"),
            std::string::npos);
  // The font itself is good here. It is the kind of output that is refused, since a specimen sheet
  // is not written as a PBM.
  EXPECT_EQ(folder.Convert("SIX.CHR", "six.pbm").exitStatus, 2);
  EXPECT_FALSE(folder.Has("big.png") || folder.Has("short.png") || folder.Has("six.pbm"));
}

// Builds libraries whose ink can be counted by hand. The lead and the gap are set to what each
// format puts before the first shape and between shapes, so one helper serves both.
TEST(Convert, LibrarySheetShowsEveryShapeTheImportCanRead) {
  // Shape n has its first n + 1 rows inked; the last is cut short after 3 rows.
  auto library = [](size_t lead, size_t gap, int shapes) {
    // A shape is 52 rows of 11 bytes, 572 in all, and the gap is added to reach the start of the
    // next one.
    const size_t stride = 572 + gap;
    // The lead and the gaps are filled with patterns that contain ink. If the converter read from
    // a wrong offset, these bytes would show as black dots and upset the count.
    Bytes file(lead + stride * size_t(shapes - 1) + 3 * 11, 0xAA);
    std::fill_n(file.begin(), lead, 0x55);
    for (int n = 0; n < shapes; ++n) {
      // The second condition stops at the end of the file, which for the last shape comes after 3
      // rows, or 33 bytes.
      for (size_t at = 0; at < 572 && lead + stride * size_t(n) + at < file.size(); ++at) {
        file[lead + stride * size_t(n) + at] = at / 11 <= size_t(n) ? 0xFF : 0;
      }
    }
    return file;
  };
  Folder folder;
  folder.Write("SHOP.DAT", library(0, 0, 10));
  folder.Write("MASTER.DAT", library(4, 5, 10));
  struct Case {
    const char* file;
    ShapeFormat format;
  };
  for (const Case c :
       {Case{"SHOP.DAT", ShapeFormat::PrintShop}, Case{"MASTER.DAT", ShapeFormat::PrintMaster}}) {
    ConvertOptions options;
    // The extension .DAT does not tell what kind of library it is, so the format has to be given
    // as an option.
    options.library = c.format;
    ASSERT_EQ(folder.Convert(c.file, std::string(c.file) + ".png", options).exitStatus, 0);
    int width = 0;
    // Rows 1..10 of shapes 0..8 and 3 of the cut one, each dot four on the sheet.
    EXPECT_EQ(BlackDots(folder, std::string(c.file) + ".png", width), 4 * 88 * (45 + 3)) << c.file;
    // Ten shapes take two rows on the sheet, but the width is that of a full row: 16 for the
    // margins and 8 times 186, which is 1504.
    EXPECT_EQ(width, 2 * 8 + 8 * (2 * 88 + 2 + 8)) << c.file;  // rows of 8 shapes
  }
  // Four bytes are just the lead that the PrintMaster library above has, with no shape data after
  // it.
  folder.Write("EMPTY.DAT", Bytes(4, 0));
  ConvertOptions master;
  master.library = ShapeFormat::PrintMaster;
  EXPECT_NE(folder.Convert("EMPTY.DAT", "empty.png", master).message.find("holds no shape"),
            std::string::npos);
}

// First every input is written, then all are read into memory, then the conversions run. The order
// matters: an input added after the listing would not be checked for having been overwritten.
TEST(Convert, RefusesWhatItCannotReadWithStatusTwoAndWritesNothing) {
  Folder folder;
  const Bytes page = EncodePageFile(PagePicture());
  folder.Write("PAGE.PG1", page);
  // 200 bytes reach past the 85-byte header into the bitmap, while the 40 bytes of HEADER.PG1 end
  // inside the header. The two must be told apart in the message.
  folder.Write("SHORT.PG1", Bytes(page.begin(), page.begin() + 200));
  folder.Write("HEADER.PG1", Bytes(40, ' '));
  folder.Convert("PAGE.PG1", "PAGE.MAC");
  const Bytes mac = folder.Read("PAGE.MAC");
  // 2000 bytes are enough for the wrapper and MacPaint's own header, so the data breaks off among
  // the packed rows. TINY.MAC, with 300 bytes, ends before the rows begin.
  folder.Write("CUT.MAC", Bytes(mac.begin(), mac.begin() + 2000));
  folder.Write("TINY.MAC", Bytes(300, 0));
  folder.Write("fake.png", Bytes(100, 'x'));
  Bytes png;
  EncodePng(PagePicture(), png);
  folder.Write("cut.png", Bytes(png.begin(), png.begin() + long(png.size() / 2)));
  // A picture of 9 by 9 dots needs two bytes a row, 18 in all, and only the first row is there.
  folder.Write("cut.pbm", Bytes{'P', '4', '\n', '9', ' ', '9', '\n', 1, 2});
  folder.Write("bad.pbm", Bytes{'P', '4', '\n', 'x', '\n'});
  folder.Write("ODD.SYM", Bytes(8000, 0));
  folder.Write("GOOD.SYM", Bytes(8192, 0));
  folder.Write("pic.pbm", EncodePbm(MixedBitmap(496, 128, 2)));
  folder.Write("bad.txt", Bytes{'1', ' ', '2', '\n', '0', ' ', '0', ' ', '8', ' ', '8', '\n'});
  // The box starts at dot 490 and is 8 wide, so it would end at 498, past the picture's 496. In
  // bad.txt the first line has only two numbers, and its good second line must not save it.
  folder.Write("out.txt", Bytes{'4', '9', '0', ' ', '0', ' ', '8', ' ', '8', '\n'});
  folder.Write("notes.doc", Bytes{1});
  folder.Write("SHORT.CHR", Bytes(3, 8));
  std::filesystem::create_directory(folder.drive / "FOLDER.MAC");
  // A hard link is a second name for the same file. Comparing paths would not show that writing to
  // LINKED.PG1 destroys PAGE.PG1.
  std::filesystem::create_hard_link(folder.drive / "PAGE.PG1", folder.drive / "LINKED.PG1");
  // Every input as it was, to see that nothing was written over one.
  std::vector<std::pair<std::string, Bytes>> inputs;
  for (const auto& entry : std::filesystem::directory_iterator(folder.drive.Path())) {
    if (entry.is_regular_file()) {
      const std::string name = entry.path().filename().string();
      inputs.emplace_back(name, folder.Read(name));
    }
  }
  struct Case {
    const char* in;
    const char* out;
    const char* boxes;
    const char* says;
  };
  // The last four rows reach an input in different ways: by the same name, through a hard link,
  // through a folder that does not exist followed by .., and by naming the boxes file as the
  // output. BOX.SYM is not on disk, so that clash has to be seen from the paths alone.
  const Case cases[] = {
      {"NONE.PG1", "none.png", "", "no such file"},
      {"SHORT.PG1", "short.png", "", "ends before the page does"},
      {"HEADER.PG1", "header.png", "", "85-byte header"},
      {"CUT.MAC", "cut.pg1", "", "ends early, in row"},
      {"TINY.MAC", "tiny.pg1", "", "within its header"},
      {"fake.png", "fake.pg1", "", "not a PNG"},
      {"cut.png", "cutpng.pg1", "", "damaged PNG"},
      {"cut.pbm", "cutpbm.pg1", "", "ends before its last row"},
      {"bad.pbm", "badpbm.pg1", "", "damaged PBM header"},
      {"ODD.SYM", "odd.png", "", "not a template file"},
      {"GOOD.SYM", "good.pg1", "", "converts only to .png"},
      {"pic.pbm", "NOBOXES.SYM", "", "--boxes"},
      {"pic.pbm", "BADBOXES.SYM", "bad.txt", "line 1: not four whole numbers"},
      {"pic.pbm", "OUTSIDE.SYM", "out.txt", "line 1: the box is not inside"},
      {"notes.doc", "notes.png", "", "unknown kind of file"},
      {"PAGE.PG1", "page.gif", "", "unknown kind of file"},
      {"FOLDER.MAC", "folder.pg1", "", "not a file"},
      {"SHORT.CHR", "short.png", "", "not a font file"},
      {"PAGE.PG1", "PAGE.PG1", "", "would overwrite an input"},
      {"PAGE.PG1", "LINKED.PG1", "", "would overwrite an input"},
      {"PAGE.PG1", "sub/../PAGE.PG1", "", "would overwrite an input"},
      {"pic.pbm", "BOX.SYM", "BOX.SYM", "would overwrite an input"},
  };
  for (const Case& c : cases) {
    ConvertOptions options;
    if (*c.boxes) options.boxesPath = folder(c.boxes);
    // Some outputs are inputs that already exist, and for those absence cannot be asked for. They
    // are covered by the comparison of all inputs after the loop.
    const bool outputExisted = std::filesystem::exists(folder.drive / c.out);
    const Conversion result = folder.Convert(c.in, c.out, options);
    EXPECT_EQ(result.exitStatus, 2) << c.in << " to " << c.out;
    EXPECT_NE(result.message.find(c.says), std::string::npos) << result.message;
    if (!outputExisted) {
      EXPECT_FALSE(folder.Has(c.out)) << c.out;
    }
  }
  for (const auto& [name, bytes] : inputs) EXPECT_EQ(folder.Read(name), bytes) << name;
  EXPECT_EQ(folder.Read("PAGE.PG1"), page);
}

// Twelve good pages, a missing file and an input whose output name is already taken go into one
// run. The two refusals make the exit status 2 but must not keep the others from being converted.
TEST(Convert, ManyFilesConvertAtOnceEachBesideItsInput) {
  Folder folder;
  std::vector<std::string> words = {"convert", "--to", "png"};
  for (int i = 0; i < 12; ++i) {
    const std::string name = std::string("P").append(std::to_string(i)).append(".PG1");
    Picture picture = PagePicture();
    // Each page has its own seed, so an output that got another page's dots would not match its
    // reference.
    picture.bitmap = MixedBitmap(960, 1088, unsigned(100 + i));
    folder.Write(name, EncodePageFile(picture));
    words.push_back(folder(name));
  }
  words.push_back(folder("NONE.PG1"));
  // P0.PG1 is a page and becomes P0-1.png, the same name this file would get. The earlier input
  // keeps the name.
  folder.Write("P0-1.MAC", Bytes(10, 0));  // would make P0-1.png as well
  words.push_back(folder("P0-1.MAC"));
  std::vector<const char*> argv;
  // The pointers refer to the strings in words, so words must be complete before this loop and
  // stay unchanged until RunConvert returns.
  for (const std::string& word : words) argv.push_back(word.c_str());
  EXPECT_EQ(RunConvert(int(argv.size()), argv.data()), 2);
  for (int i = 0; i < 12; ++i) {
    const std::string name = std::string("P").append(std::to_string(i));
    ASSERT_EQ(folder.Convert(name + ".PG1", name + "-one.png").exitStatus, 0);
    // The reference is the same page converted by itself, so the files made together must equal it
    // byte for byte.
    EXPECT_EQ(folder.Read(name + "-1.png"), folder.Read(name + "-one.png")) << name;
  }
  EXPECT_EQ(folder.Read("P0-1.MAC"), Bytes(10, 0));
}

// The pages of one design stay apart (NAME.pgN to NAME-N.EXT, other inputs NAME.EXT), and an
// input spelled in another case than its file is found, as the drive finds names.
TEST(Convert, ToKeepsThePagesOfADesignApartAndFindsInputsInAnyCase) {
  Folder folder;
  for (int page = 1; page <= 2; ++page) {
    Picture picture = PagePicture();
    picture.bitmap = MixedBitmap(960, 1088, unsigned(page));
    folder.Write("PARTY.pg" + std::to_string(page), EncodePageFile(picture));
  }
  // This input has no page number, so it becomes PARTY.png and does not collide with PARTY-1.png
  // or PARTY-2.png.
  folder.Write("PARTY.pbm", EncodePbm(Bitmap(8, 8)));
  // The two pages are on disk as PARTY.pg1 and PARTY.pg2. The output follows the name found, not
  // the one typed: party.pg2 gives PARTY-2.png.
  const std::string words[] = {"convert", "--to", "png", folder("PARTY.PG1"), folder("party.pg2"),
                               folder("PARTY.pbm")};
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  ASSERT_EQ(RunConvert(int(argv.size()), argv.data()), 0);
  for (const char* page : {"1", "2"}) {
    const std::string one = std::string("one-").append(page).append(".png");
    ASSERT_EQ(folder.Convert(std::string("PARTY.pg").append(page), one).exitStatus, 0);
    EXPECT_EQ(folder.Read(std::string("PARTY-").append(page).append(".png")), folder.Read(one));
  }
  EXPECT_TRUE(folder.Has("PARTY.png"));

  const std::string in = folder("party.PG1"), out = folder("again.png");
  // The other form of the command, one input and one output without --to, must also find an input
  // spelled in another case.
  const char* inOut[] = {"convert", in.c_str(), out.c_str()};
  ASSERT_EQ(RunConvert(3, inOut), 0);
  EXPECT_EQ(folder.Read("again.png"), folder.Read("PARTY-1.png"));
}

// The calling thread, and the workers it starts, kept to its first `count` allowed
// processors while this lives.
class FewerProcessors {
 public:
  // Process id 0 means the calling thread, and threads it starts later inherit its mask. The
  // object must therefore exist before the workers are started. The old mask is kept so the
  // destructor can put it back.
  explicit FewerProcessors(int count) {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t fewer;
    CPU_ZERO(&fewer);
    // Walks the processor numbers and keeps the first ones that were allowed before, since they
    // need not start at 0 or be consecutive. If fewer are allowed than asked for, all of them are
    // kept.
    for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < count; ++cpu) {
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &fewer);
        ++kept;
      }
    }
    sched_setaffinity(0, sizeof fewer, &fewer);
  }
  ~FewerProcessors() { sched_setaffinity(0, sizeof before_, &before_); }
  FewerProcessors(const FewerProcessors&) = delete;
  FewerProcessors& operator=(const FewerProcessors&) = delete;

 private:
  cpu_set_t before_;
};

TEST(Convert, WorkersAreAsManyAsTheProcessorsTheRunMayUse) {
  cpu_set_t allowed;
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  const int processors = CPU_COUNT(&allowed);
  // There are as many workers as files or allowed processors, whichever is less, but at least one
  // even when there are no files.
  EXPECT_EQ(ConvertWorkers(1000), size_t(processors));
  EXPECT_EQ(ConvertWorkers(1), 1u);
  EXPECT_EQ(ConvertWorkers(0), 1u);
  {
    // The inner block ends the restriction before the next check. Without it, the mask for two
    // processors would be picked from the single one left.
    const FewerProcessors one(1);
    EXPECT_EQ(ConvertWorkers(1000), 1u);
  }
  // With a single processor allowed, a limit of two would still leave one, so this part needs at
  // least two.
  if (processors >= 2) {
    const FewerProcessors two(2);
    EXPECT_EQ(ConvertWorkers(1000), 2u);
  }
}

// One worker takes every file in turn in the same buffers: each output is as a conversion of
// its file alone makes it, with nothing of the file before (its size, title or author).
TEST(Convert, OneWorkerCarriesNothingFromOneFileToTheNext) {
  // The order of the files is the test: a small picture follows a full page, a large one comes
  // after a titled one, a page without title or author follows, and a tiny picture comes right
  // after a refused file. Anything left in the buffers would show in the next output.
  Folder folder;
  folder.Write("A.PG1", EncodePageFile(PagePicture()));
  folder.Write("B.pbm", EncodePbm(MixedBitmap(100, 40, 5)));
  folder.Write("C.MAC", EncodeMacPaintFile({MixedBitmap(576, 720, 6), "Boats", ""}, "Boats"));
  folder.Write("D.pbm", EncodePbm(MixedBitmap(1200, 1300, 7)));
  Picture untitled = PagePicture();
  untitled.title.clear();
  untitled.author.clear();
  untitled.bitmap = MixedBitmap(kPageWidthDots, kPageHeightLines, 8);
  folder.Write("E.PG2", EncodePageFile(untitled));
  folder.Write("F.MAC", Bytes(700, 0));  // ends early: refused between the others
  folder.Write("G.pbm", EncodePbm(MixedBitmap(9, 3, 9)));
  const std::vector<std::string> names = {"A.PG1", "B.pbm", "C.MAC", "D.pbm",
                                          "E.PG2", "F.MAC", "G.pbm"};
  std::vector<std::string> words = {"convert", "--to", "png"};
  for (const std::string& name : names) words.push_back(folder(name));
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());
  {
    // With one processor there is one worker, which has to take all seven files. The limit ends
    // with the block, before the references are made.
    const FewerProcessors one(1);
    // F.MAC alone makes the status 2. That the files after it were still converted is seen from
    // their outputs below.
    EXPECT_EQ(RunConvert(int(argv.size()), argv.data()), 2);
  }
  EXPECT_FALSE(folder.Has("F.png"));
  for (const std::string& name : names) {
    if (name == "F.MAC") continue;
    const std::string stem = name.substr(0, 1);
    // A page NAME.PGn becomes NAME-n.png.
    const std::string made = name.find(".PG") != std::string::npos
                                 ? std::string(stem).append("-").append(1, name.back()).append(".png")
                                 : std::string(stem).append(".png");
    // The reference comes from a separate call for this one file, written under another name so
    // that it does not replace the output being checked.
    ASSERT_EQ(folder.Convert(name, stem + "-alone.png").exitStatus, 0) << name;
    EXPECT_EQ(folder.Read(made), folder.Read(stem + "-alone.png")) << name;
  }
}

}  // namespace
}  // namespace vellomir
