/*
 * Builds a picture or text file of the screen whole in memory and then writes it in one call.
 * WriteScreenshot picks the encoding from the path's ending before any file is opened, so a name
 * with another ending or a failed PNG encoding leaves the disk untouched. The encoders go through
 * ScreenLine or ReadTextCell because the video memory is interleaved, and they keep no state
 * between calls.
 */
#include "files/screenshot.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/png_files.h"
#include "files/screen_picture.h"
#include "platform/charset.h"

namespace vellomir {

namespace {

// Only `text` is lowered, so `ending` must be given in lower case. "A.PNG" matches ".png"; a text
// shorter than the ending never matches.
bool EndsWithInAnyCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  text = text.substr(text.size() - ending.size());
  for (size_t i = 0; i < ending.size(); ++i) {
    // tolower takes values in unsigned char's range or EOF, and a byte above 127 may be negative
    // in a plain char.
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
  // fclose comes first so that the file is closed even after a short write; its result counts
  // because buffered bytes may be written only then.
  written = (std::fclose(file) == 0) && written;
  if (!written) error = path + ": cannot write the screenshot";
  return written;
}

bool EncodeScreenPng(const uint8_t* videoMemory, std::vector<uint8_t>& file) {
  PngLayout layout;
  layout.widthDots = kScreenWidthDots;
  layout.heightLines = kScreenHeightLines;
  layout.dots = PngDots::LightBits;  // the video bytes are the rows as they are
  layout.runLengthMatching = false;
  std::array<const uint8_t*, kScreenHeightLines> rows;
  // Only row pointers are gathered, so `videoMemory` must stay valid until EncodePng returns.
  for (int y = 0; y < kScreenHeightLines; ++y) rows[size_t(y)] = ScreenLine(videoMemory, y);
  return EncodePng(layout, rows, file);
}

}  // namespace

std::optional<ScreenshotFormat> ScreenshotFormatOf(std::string_view path) {
  if (EndsWithInAnyCase(path, ".png")) return ScreenshotFormat::Png;
  if (EndsWithInAnyCase(path, ".pbm")) return ScreenshotFormat::Pbm;
  if (EndsWithInAnyCase(path, ".txt")) return ScreenshotFormat::Text;
  return std::nullopt;
}

std::vector<uint8_t> EncodeScreenPbm(const uint8_t* videoMemory) {
  // The header for 640 x 200 takes 11 bytes, so the whole file is 11 + 80 x 200 = 16,011 bytes.
  const std::string header =
      "P4\n" + std::to_string(kScreenWidthDots) + " " + std::to_string(kScreenHeightLines) + "\n";
  std::vector<uint8_t> file(header.begin(), header.end());
  file.reserve(header.size() + kScreenWidthBytes * kScreenHeightLines);
  for (int y = 0; y < kScreenHeightLines; ++y) {
    const uint8_t* line = ScreenLine(videoMemory, y);
    // PBM's 1 is black; a lit dot is white.
    for (int column = 0; column < kScreenWidthBytes; ++column) {
      // ~ works on an int, so the cast keeps the low byte: 0x80, only the leftmost dot lit,
      // becomes 0x7F.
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
    case ScreenshotFormat::Png: {
      std::vector<uint8_t> png;
      if (!EncodeScreenPng(videoMemory, png)) {
        error = path + ": cannot write the screenshot";
        return false;
      }
      return WriteWholeFile(path, png.data(), png.size(), error);
    }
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
