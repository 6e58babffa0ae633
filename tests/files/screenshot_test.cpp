/*
 * Checks the saving of a 640 x 200 screen as PNG, PBM or text, and its conversion to 32-bit
 * pixels. Screens are made in interleaved video memory from single dots, seeded random bytes or
 * characters put by Video. The output is then compared with that memory or with values worked out
 * by hand. Lighting and reading a dot share one address rule, the line's offset plus x / 8, with
 * the leftmost dot in the high bit. The PNG goes through a real file and is read back by libpng
 * itself.
 */
#include "files/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "files/screen_picture.h"
#include "platform/charset.h"
#include "platform/video.h"
#include "support/temp_drive.h"

namespace vellomir {
namespace {

using VideoMemory = std::array<uint8_t, kVideoBytes>;

// ORs the dot in, so dots already lit in the same byte stay. Dot 9 is bit 0x40 of the line's byte
// 1.
void LightDot(VideoMemory& memory, int x, int y) {
  memory[size_t(ScreenLineOffset(y) + x / 8)] |= uint8_t(0x80 >> (x % 8));
}

// The same seed gives the same screen on each run, as the standard fixes the output of mt19937.
// The low 8 bits of each number are kept.
VideoMemory RandomScreen(unsigned seed) {
  VideoMemory memory{};
  std::mt19937 random(seed);
  for (uint8_t& byte : memory) byte = uint8_t(random());
  return memory;
}

bool LitInMemory(const VideoMemory& memory, int x, int y) {
  return memory[size_t(ScreenLineOffset(y) + x / 8)] & (0x80 >> (x % 8));
}

// Opened as binary so that no byte is translated. A file that cannot be opened gives an empty
// vector, so callers check the size before indexing.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(Screenshot_Format, ChosenByTheExtensionInAnyCase) {
  EXPECT_EQ(ScreenshotFormatOf("a.png"), ScreenshotFormat::Png);
  // The dot in the folder's name does not count as the start of the extension.
  EXPECT_EQ(ScreenshotFormatOf("dir.x/A.PBM"), ScreenshotFormat::Pbm);
  EXPECT_EQ(ScreenshotFormatOf("screen.Txt"), ScreenshotFormat::Text);
  EXPECT_EQ(ScreenshotFormatOf("picture.jpg"), std::nullopt);
  // A bare name without a dot has no extension, even if it spells one.
  EXPECT_EQ(ScreenshotFormatOf("png"), std::nullopt);
  std::string error;
  VideoMemory memory{};
  EXPECT_FALSE(WriteScreenshot("x.gif", memory.data(), error));
  EXPECT_NE(error.find("unknown picture format"), std::string::npos);
}

TEST(Screenshot_Pbm, LitDotsAreWhiteZeroBitsInScreenOrder) {
  VideoMemory memory{};
  LightDot(memory, 0, 0);
  LightDot(memory, 639, 1);  // line 1 lives in the second half of the video memory
  LightDot(memory, 9, 199);
  std::vector<uint8_t> pbm = EncodeScreenPbm(memory.data());
  const std::string header = "P4\n640 200\n";
  ASSERT_EQ(pbm.size(), header.size() + 80u * 200u);
  EXPECT_EQ(std::string(pbm.begin(), pbm.begin() + std::ptrdiff_t(header.size())), header);
  const uint8_t* rows = pbm.data() + header.size();
  EXPECT_EQ(rows[0], 0x7F);
  EXPECT_EQ(rows[1], 0xFF);
  EXPECT_EQ(rows[80 + 79], 0xFE);
  // Dot 9 is bit 0x40 of byte 1. PBM writes white as 0, so 0xFF loses that bit and becomes 0xBF.
  EXPECT_EQ(rows[80 * 199 + 1], 0xBF);
  size_t unlit = 0;
  for (size_t i = 0; i < 80u * 200u; ++i) unlit += rows[i] == 0xFF;
  // The three lit dots lie in three different bytes, so all but three of the 16000 stay 0xFF.
  EXPECT_EQ(unlit, 80u * 200u - 3u);
}

TEST(Screenshot_Png, IsAOneBitGreyPictureOfTheScreen) {
  testing::TempDrive folder;
  const VideoMemory memory = RandomScreen(7);
  const std::string path = (folder / "shot.png").string();
  std::string error;
  ASSERT_TRUE(WriteScreenshot(path, memory.data(), error)) << error;

  png_image image{};
  // libpng's simplified reader requires the version to be set before the first call.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 200u);
  // The file's own header: one bit per dot, grey.
  std::vector<uint8_t> file = ReadBytes(path);
  ASSERT_GT(file.size(), 26u);
  EXPECT_EQ(file[24], 1);  // bit depth
  EXPECT_EQ(file[25], 0);  // colour type grey
  // Asks for 8-bit grey output. It must be set before PNG_IMAGE_SIZE, which works out the buffer
  // from it, and before the read is finished.
  image.format = PNG_FORMAT_GRAY;
  std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr));
  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    // Differences are counted and checked once, which spares a failure message for each of 128000
    // dots.
    for (int x = 0; x < 640; ++x) {
      wrong += grey[size_t(y * 640 + x)] != (LitInMemory(memory, x, y) ? 255 : 0);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Screenshot_Text, ReadsTheCellsBackAndMarksStrangersWithAQuestionMark) {
  VideoMemory memory{};
  Video video;
  video.SetMode(6);
  const std::string line = "Hello, page!";
  for (char c : line) video.PutCharacter(uint8_t(c));
  video.SetCursor(24, 78);  // the last cell would scroll the screen on
  video.PutCharacter('Z');
  std::copy(video.Memory(), video.Memory() + kVideoBytes, memory.begin());
  memory[size_t(ScreenLineOffset(8 * 3 + 2) + 5)] = 0x18;  // a cell of row 3 no character has
  ASSERT_EQ(ReadTextCell(memory.data(), 3, 5), -1);

  const std::string text = ScreenText(memory.data());
  // 25 rows, each of 80 characters and a newline.
  ASSERT_EQ(text.size(), 25u * 81u);
  EXPECT_EQ(text.substr(0, 81), line + std::string(80 - line.size(), ' ') + "\n");
  EXPECT_EQ(text.substr(3 * 81, 81), "     ?" + std::string(74, ' ') + "\n");
  // Offset 78 in the last row holds the Z, followed by the blank cell of column 79 and the
  // newline.
  EXPECT_EQ(text.substr(24 * 81 + 78, 3), "Z \n");
}

TEST(ScreenPicture_Pixels, MatchTheDotsOfTheInterleavedMemory) {
  const VideoMemory memory = RandomScreen(11);
  constexpr int kPitch = 650;  // wider rows than the screen are kept apart as asked
  // The fill value marks pixels not written. The last 10 of each 650 pixel row must still hold it
  // after the conversion.
  std::vector<uint32_t> pixels(size_t(kPitch) * 200, 0x12345678);
  ConvertScreenToPixels(memory.data(), pixels.data(), kPitch);
  int wrong = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < kPitch; ++x) {
      const uint32_t pixel = pixels[size_t(y * kPitch + x)];
      if (x >= 640) {
        wrong += pixel != 0x12345678;
      } else {
        wrong += pixel != (LitInMemory(memory, x, y) ? kLitPixel : kDarkPixel);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace vellomir
