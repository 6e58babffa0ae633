#include "files/png_files.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <string_view>

namespace vellomir {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkFrameBytes = 12;  // length, type, and the CRC after the data

uint32_t BigEndian32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// The tEXt chunks "Title" and "Author"; libpng's simplified reader does not give texts.
void ReadTexts(const std::vector<uint8_t>& file, GreyImage& image) {
  size_t at = sizeof kPngSignature;
  while (at + kChunkFrameBytes <= file.size()) {
    const uint32_t length = BigEndian32(&file[at]);
    if (length > file.size() - at - kChunkFrameBytes) return;
    const std::string_view type(reinterpret_cast<const char*>(&file[at + 4]), 4);
    const std::string_view data(reinterpret_cast<const char*>(&file[at + 8]), length);
    if (type == "IEND") return;
    if (type == "tEXt") {
      const size_t zero = data.find('\0');
      if (zero != std::string_view::npos) {
        const std::string_view key = data.substr(0, zero);
        const std::string value(data.substr(zero + 1));
        if (key == "Title") image.title = value;
        if (key == "Author") image.author = value;
      }
    }
    at += kChunkFrameBytes + length;
  }
}

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  file->insert(file->end(), data, data + length);
}

void NoFlush(png_structp) {}

struct PngLayout {
  int widthDots;
  int heightLines;
  int bitDepth;
  int colourType;
  const png_color* palette;  // for the palette type
  int paletteSize;
  png_text* texts;
  int textCount;
  bool invert;  // 1-bit rows with ink as 1 bits, shown black
};

// libpng reports its faults by a long jump, so nothing here may need a destructor; the file
// and the rows belong to the caller.
bool WritePng(const PngLayout& layout, const uint8_t* rows, size_t pitchBytes,
              std::vector<uint8_t>* file) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, file, AppendToVector, NoFlush);
  png_set_IHDR(png, info, png_uint_32(layout.widthDots), png_uint_32(layout.heightLines),
               layout.bitDepth, layout.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (layout.palette) png_set_PLTE(png, info, layout.palette, layout.paletteSize);
  if (layout.textCount > 0) png_set_text(png, info, layout.texts, layout.textCount);
  // Filters rarely pay for pictures of fewer than 8 bits a dot. Run-length matching finds
  // nearly all that a full search finds in bilevel rows (a page grows by under a tenth) in a
  // sixth of the time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_strategy(png, Z_RLE);
  png_write_info(png, info);
  if (layout.invert) png_set_invert_mono(png);
  for (int y = 0; y < layout.heightLines; ++y) {
    png_write_row(png, rows + pitchBytes * size_t(y));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

png_text Text(const char* key, const std::string& value) {
  png_text text{};
  text.compression = PNG_TEXT_COMPRESSION_NONE;
  text.key = const_cast<char*>(key);
  text.text = const_cast<char*>(value.c_str());
  text.text_length = value.size();
  return text;
}

}  // namespace

bool DecodePng(const std::vector<uint8_t>& file, GreyImage& image, std::string& error) {
  if (file.size() < sizeof kPngSignature ||
      std::memcmp(file.data(), kPngSignature, sizeof kPngSignature) != 0) {
    error = "not a PNG file";
    return false;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) {
    error = std::string("damaged PNG file (") + png.message + ")";
    return false;
  }
  if (int64_t(png.width) * int64_t(png.height) > kLargestPictureDots) {
    png_image_free(&png);
    error = "picture too large (" + std::to_string(png.width) + " x " + std::to_string(png.height) +
            " dots)";
    return false;
  }
  png.format = PNG_FORMAT_GRAY;
  image.widthDots = int(png.width);
  image.heightLines = int(png.height);
  image.grey.assign(PNG_IMAGE_SIZE(png), 0);
  const png_color paper = {255, 255, 255};
  if (!png_image_finish_read(&png, &paper, image.grey.data(), 0, nullptr)) {
    error = std::string("damaged PNG file (") + png.message + ")";
    png_image_free(&png);
    return false;
  }
  ReadTexts(file, image);
  return true;
}

bool EncodePng(const Picture& picture, std::vector<uint8_t>& file) {
  png_text texts[2];
  int textCount = 0;
  if (!picture.title.empty()) texts[textCount++] = Text("Title", picture.title);
  if (!picture.author.empty()) texts[textCount++] = Text("Author", picture.author);
  const Bitmap& bitmap = picture.bitmap;
  const PngLayout layout = {bitmap.widthDots,
                            bitmap.heightLines,
                            1,
                            PNG_COLOR_TYPE_GRAY,
                            nullptr,
                            0,
                            texts,
                            textCount,
                            true};
  file.clear();
  file.reserve(bitmap.bits.size() / 4);
  return WritePng(layout, bitmap.bits.data(), size_t(bitmap.pitchBytes), &file);
}

bool EncodePalettePng(int widthDots, int heightLines, const std::vector<uint8_t>& indices,
                      const std::vector<PaletteColour>& palette, std::vector<uint8_t>& file) {
  std::vector<png_color> colours;
  for (const PaletteColour& c : palette) colours.push_back({c[0], c[1], c[2]});
  const PngLayout layout = {widthDots,      heightLines,         8,       PNG_COLOR_TYPE_PALETTE,
                            colours.data(), int(colours.size()), nullptr, 0,
                            false};
  file.clear();
  return WritePng(layout, indices.data(), size_t(widthDots), &file);
}

}  // namespace vellomir
