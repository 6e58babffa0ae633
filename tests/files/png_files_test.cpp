// The PNG writer's kinds of rows read back through the reader, its optional chunks, and the
// layouts it refuses.
#include "files/png_files.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vellomir {
namespace {

using Bytes = std::vector<uint8_t>;

// Looks for the type's letters anywhere in the raw bytes instead of walking the chunks, which
// works because PNG stores chunk types as plain letters.
bool HasChunk(const Bytes& file, std::string_view type) {
  return std::string(file.begin(), file.end()).find(type) != std::string::npos;
}

TEST(PngWriter, EachKindOfRowsReadsBackAsItsShades) {
  // Two rows of 9 dots: 1 bits at dots 0 and 8 of the first row, at dot 1 of the second.
  const Bytes bits = {0x80, 0x80, 0x40, 0x00};
  // Rows are handed over as pointers to their first bytes. A row of 9 dots takes two bytes, so the
  // second starts at index 2.
  const std::vector<const uint8_t*> bitRows = {&bits[0], &bits[2]};
  const Bytes indices = {0, 1, 2, 1, 0, 2};
  const std::vector<const uint8_t*> indexRows = {&indices[0], &indices[3]};
  struct Case {
    const char* name;
    PngDots dots;
    int widthDots;
    // Held by reference, so the row lists must outlive the cases; the pointers in them in turn
    // need bits and indices to stay in place.
    const std::vector<const uint8_t*>& rows;
    std::vector<uint8_t> grey;  // what the reader gives, row after row
  };
  const std::vector<uint8_t> inkGrey = {0,   255, 255, 255, 255, 255, 255, 255, 0,
                                        255, 0,   255, 255, 255, 255, 255, 255, 255};
  std::vector<uint8_t> lightGrey;
  // The same bits read as light give the complement of each ink shade, 0 for 255 and the other way
  // round.
  for (uint8_t level : inkGrey) lightGrey.push_back(uint8_t(255 - level));
  const Case cases[] = {
      {"ink bits print black", PngDots::InkBits, 9, bitRows, inkGrey},
      {"lit bits show white", PngDots::LightBits, 9, bitRows, lightGrey},
      {"palette indices", PngDots::PaletteBytes, 3, indexRows, {0, 255, 0, 255, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngLayout layout;
    layout.widthDots = c.widthDots;
    layout.heightLines = 2;
    layout.dots = c.dots;
    // Set for all the cases, though only the palette one may write it out. Entries 0 and 2 are
    // both black, so the indices 0, 1, 2 read back as 0, 255, 0.
    layout.palette = {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}};
    Bytes file;
    ASSERT_TRUE(EncodePng(layout, c.rows, file));
    // Byte 24 follows the 8 byte signature, the chunk's length and type (8 bytes) and the width
    // and height (8 more).
    EXPECT_EQ(file[24], c.dots == PngDots::PaletteBytes ? 8 : 1);  // IHDR's bit depth
    EXPECT_EQ(HasChunk(file, "PLTE"), c.dots == PngDots::PaletteBytes);
    GreyImage image;
    std::string error;
    ASSERT_TRUE(DecodePng(file, image, error)) << error;
    EXPECT_EQ(image.widthDots, c.widthDots);
    EXPECT_EQ(image.heightLines, 2);
    EXPECT_EQ(image.grey, c.grey);
  }
}

TEST(PngWriter, WritesTextsAndResolutionOnlyWhenGiven) {
  const Bytes row = {0xF0};
  const std::vector<const uint8_t*> rows = {row.data()};
  // The kind of dots is left at its default, which acts as ink: the four 1 bits of 0xF0 come back
  // black further down.
  PngLayout layout;
  layout.widthDots = 8;
  layout.heightLines = 1;
  Bytes plain;
  ASSERT_TRUE(EncodePng(layout, rows, plain));
  EXPECT_FALSE(HasChunk(plain, "tEXt"));
  EXPECT_FALSE(HasChunk(plain, "pHYs"));

  layout.title = "DOG";
  layout.author = "Ann";
  layout.pixelsPerMetre = 14173;
  Bytes told;
  ASSERT_TRUE(EncodePng(layout, rows, told));
  EXPECT_TRUE(HasChunk(told, "pHYs"));
  GreyImage image;
  std::string error;
  ASSERT_TRUE(DecodePng(told, image, error)) << error;
  EXPECT_EQ(image.title, "DOG");
  EXPECT_EQ(image.author, "Ann");
  RgbaImage rgba;
  ASSERT_TRUE(DecodeRgbaPng(told, rgba, error)) << error;
  // Four opaque black pixels, then four opaque white ones, each as red, green, blue and alpha.
  EXPECT_EQ(rgba.rgba, (Bytes{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,  //
                              255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                              255, 255, 255, 255}));
}

TEST(PngWriter, RefusesLayoutsItsRowsDoNotFill) {
  const Bytes row = {0};
  const std::vector<const uint8_t*> oneRow = {row.data()};
  struct Case {
    const char* name;
    int widthDots;
    int heightLines;
  };
  // Each case breaks one rule alone. The one without lines is given an empty row list below, so
  // that its row count agrees with its height and the refusal rests on the height of 0.
  const Case cases[] = {{"fewer rows than lines", 8, 2}, {"no width", 0, 1}, {"no lines", 8, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PngLayout layout;
    layout.widthDots = c.widthDots;
    layout.heightLines = c.heightLines;
    // Starts with bytes in it, because a refused layout must leave the output empty rather than as
    // it was.
    Bytes file = {1, 2, 3};
    EXPECT_FALSE(EncodePng(layout, c.heightLines == 0 ? std::vector<const uint8_t*>{} : oneRow,
                           file));
    EXPECT_TRUE(file.empty());
  }
  // Palette indices short of widthDots x heightLines are never read past.
  Bytes file;
  // 4 x 2 dots need 8 indices, so 7 are refused and 8 accepted. One palette entry is enough, as
  // the indices are all 0.
  EXPECT_FALSE(EncodePalettePng(4, 2, Bytes(7, 0), {{0, 0, 0}}, file));
  EXPECT_TRUE(EncodePalettePng(4, 2, Bytes(8, 0), {{0, 0, 0}}, file));
}

TEST(PngReader, RefusesWhatIsNoPng) {
  GreyImage grey;
  RgbaImage rgba;
  std::string error;
  EXPECT_FALSE(DecodePng(Bytes{'G', 'I', 'F', '8'}, grey, error));
  EXPECT_EQ(error, "not a PNG file");
  // The signature is whole, but the file ends in the middle of the first chunk's type. That takes
  // it past the "not a PNG file" answer to the one for damage.
  const Bytes damaged = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H'};
  EXPECT_FALSE(DecodeRgbaPng(damaged, rgba, error));
  EXPECT_NE(error.find("damaged PNG file"), std::string::npos);
}

}  // namespace
}  // namespace vellomir
