#include "files/screenshot.h"

#include <png.h>

#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "files/screen_picture.h"
#include "platform/charset.h"

namespace vellomir {

namespace {

bool EndsWithInAnyCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  text = text.substr(text.size() - ending.size());
  for (size_t i = 0; i < ending.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != ending[i]) return false;
  }
  return true;
}

std::string Reason() {
  return std::strerror(errno);
}

bool WriteWholeFile(const std::string& path, const void* bytes, size_t count, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = path + ": " + Reason();
    return false;
  }
  bool written = std::fwrite(bytes, 1, count, file) == count;
  written = (std::fclose(file) == 0) && written;
  if (!written) error = path + ": cannot write the screenshot";
  return written;
}

// libpng reports its faults by a long jump, so nothing here may need a destructor.
bool WritePngFile(const char* path, const uint8_t* videoMemory) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  // One-bit grey: a 1 bit is white, so the video bytes are the rows as they are.
  png_set_IHDR(png, info, kScreenWidthDots, kScreenHeightLines, 1, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeightLines; ++y) {
    png_write_row(png, ScreenLine(videoMemory, y));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace

std::optional<ScreenshotFormat> ScreenshotFormatOf(std::string_view path) {
  if (EndsWithInAnyCase(path, ".png")) return ScreenshotFormat::Png;
  if (EndsWithInAnyCase(path, ".pbm")) return ScreenshotFormat::Pbm;
  if (EndsWithInAnyCase(path, ".txt")) return ScreenshotFormat::Text;
  return std::nullopt;
}

std::vector<uint8_t> EncodeScreenPbm(const uint8_t* videoMemory) {
  const std::string header =
      "P4\n" + std::to_string(kScreenWidthDots) + " " + std::to_string(kScreenHeightLines) + "\n";
  std::vector<uint8_t> file(header.begin(), header.end());
  file.reserve(header.size() + kScreenWidthBytes * kScreenHeightLines);
  for (int y = 0; y < kScreenHeightLines; ++y) {
    const uint8_t* line = ScreenLine(videoMemory, y);
    // PBM's 1 is black; a lit dot is white.
    for (int column = 0; column < kScreenWidthBytes; ++column) {
      file.push_back(static_cast<uint8_t>(~line[column]));
    }
  }
  return file;
}

std::string ScreenText(const uint8_t* videoMemory) {
  std::string text;
  text.reserve(kTextRows * (kTextColumns + 1));
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      int character = ReadTextCell(videoMemory, row, column);
      text += character < 0 ? '?' : static_cast<char>(character);
    }
    text += '\n';
  }
  return text;
}

bool WriteScreenshot(const std::string& path, const uint8_t* videoMemory, std::string& error) {
  auto format = ScreenshotFormatOf(path);
  if (!format) {
    error = path + ": unknown picture format (use .png, .pbm or .txt)";
    return false;
  }
  switch (*format) {
    case ScreenshotFormat::Png:
      if (WritePngFile(path.c_str(), videoMemory)) return true;
      error = path + ": cannot write the screenshot";
      return false;
    case ScreenshotFormat::Pbm: {
      std::vector<uint8_t> pbm = EncodeScreenPbm(videoMemory);
      return WriteWholeFile(path, pbm.data(), pbm.size(), error);
    }
    case ScreenshotFormat::Text: {
      std::string text = ScreenText(videoMemory);
      return WriteWholeFile(path, text.data(), text.size(), error);
    }
  }
  return false;
}

}  // namespace vellomir
