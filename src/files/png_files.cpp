#include "files/png_files.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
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
void ReadTexts(std::span<const uint8_t> file, GreyImage& image) {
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

// The blocks libpng and zlib ask for, kept by each thread from one picture to the next: a
// worker writing many pictures then takes the same blocks again instead of the heap's, whose
// every return of a quarter of a megabyte would unmap pages under all the other workers.
class KeptBlocks {
 public:
  KeptBlocks() = default;
  KeptBlocks(const KeptBlocks&) = delete;
  KeptBlocks& operator=(const KeptBlocks&) = delete;
  ~KeptBlocks() {
    for (const Block& block : blocks_) std::free(block.data);
  }

  void* Take(size_t bytes) {
    for (Block& block : blocks_) {
      if (!block.taken && block.bytes >= bytes && block.bytes / 2 <= bytes) {
        block.taken = true;
        return block.data;
      }
    }
    void* data = std::malloc(bytes);
    if (data && bytes <= kLargestKept && blocks_.size() < kMostKept) {
      blocks_.push_back({data, bytes, true});
    }
    return data;
  }

  void Give(void* data) {
    for (Block& block : blocks_) {
      if (block.data == data) {
        block.taken = false;
        return;
      }
    }
    std::free(data);
  }

 private:
  static constexpr size_t kLargestKept = 1 << 20;  // zlib's largest is 64 KiB; rows may be more
  static constexpr size_t kMostKept = 32;
  struct Block {
    void* data;
    size_t bytes;
    bool taken;
  };
  std::vector<Block> blocks_;
};

thread_local KeptBlocks keptBlocks;

png_voidp TakeBlock(png_structp, png_alloc_size_t bytes) {
  return keptBlocks.Take(bytes);
}

void GiveBlock(png_structp, png_voidp data) {
  if (data) keptBlocks.Give(data);
}

// The layout in libpng's terms, made before the writer starts.
struct LibpngLayout {
  png_uint_32 width;
  png_uint_32 height;
  int bitDepth;
  int colourType;
  const png_color* palette;
  int paletteSize;
  png_text* texts;
  int textCount;
  png_uint_32 pixelsPerMetre;
  bool invert;
  bool runLengthMatching;
  bool fastestLevel;
};

// libpng reports its faults by a long jump, so nothing here may need a destructor: the layout,
// the rows and the file belong to the caller.
bool WritePng(const LibpngLayout& layout, const uint8_t* const* rows, std::vector<uint8_t>* file) {
  png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr,
                                              nullptr, TakeBlock, GiveBlock);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, file, AppendToVector, NoFlush);
  png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (layout.palette) png_set_PLTE(png, info, layout.palette, layout.paletteSize);
  if (layout.textCount > 0) png_set_text(png, info, layout.texts, layout.textCount);
  if (layout.pixelsPerMetre > 0) {
    png_set_pHYs(png, info, layout.pixelsPerMetre, layout.pixelsPerMetre, PNG_RESOLUTION_METER);
  }
  // Filters rarely pay for pictures of fewer than 8 bits a dot. Run-length matching finds
  // nearly all that a full search finds in bilevel rows (a page grows by under a tenth) in a
  // sixth of the time.
  if (layout.runLengthMatching) {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_RLE);
  } else if (layout.fastestLevel) {
    // On a printed sheet level 1 takes a fifth of the default's time for a quarter more
    // bytes; Up filtering or run-length matching cost less time still but grow it by half.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
  }
  png_write_info(png, info);
  if (layout.invert) png_set_invert_mono(png);
  for (png_uint_32 y = 0; y < layout.height; ++y) png_write_row(png, rows[y]);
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

// Reads the pixels in libpng's `format`; where the file has transparency and the format none,
// over white paper.
bool DecodePixels(std::span<const uint8_t> file, png_uint_32 format, int& widthDots,
                  int& heightLines, std::vector<uint8_t>& pixels, std::string& error) {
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
  png.format = format;
  pixels.assign(PNG_IMAGE_SIZE(png), 0);
  const png_color paper = {255, 255, 255};
  if (!png_image_finish_read(&png, &paper, pixels.data(), 0, nullptr)) {
    error = std::string("damaged PNG file (") + png.message + ")";
    png_image_free(&png);
    return false;
  }
  widthDots = int(png.width);
  heightLines = int(png.height);
  return true;
}

}  // namespace

bool DecodePng(std::span<const uint8_t> file, GreyImage& image, std::string& error) {
  if (!DecodePixels(file, PNG_FORMAT_GRAY, image.widthDots, image.heightLines, image.grey, error)) {
    return false;
  }
  ReadTexts(file, image);
  return true;
}

bool DecodeRgbaPng(std::span<const uint8_t> file, RgbaImage& image, std::string& error) {
  return DecodePixels(file, PNG_FORMAT_RGBA, image.widthDots, image.heightLines, image.rgba,
                      error);
}

bool EncodePng(const PngLayout& layout, std::span<const uint8_t* const> rows,
               std::vector<uint8_t>& file) {
  file.clear();
  if (layout.widthDots <= 0 || layout.heightLines <= 0 ||
      rows.size() != size_t(layout.heightLines)) {
    return false;
  }
  png_text texts[2];
  int textCount = 0;
  if (!layout.title.empty()) texts[textCount++] = Text("Title", layout.title);
  if (!layout.author.empty()) texts[textCount++] = Text("Author", layout.author);
  std::vector<png_color> colours;
  for (const PaletteColour& c : layout.palette) colours.push_back({c[0], c[1], c[2]});
  const bool palette = layout.dots == PngDots::PaletteBytes;
  const LibpngLayout libpng = {
      png_uint_32(layout.widthDots),
      png_uint_32(layout.heightLines),
      palette ? 8 : 1,
      palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_GRAY,
      palette ? colours.data() : nullptr,
      int(colours.size()),
      texts,
      textCount,
      layout.pixelsPerMetre,
      layout.dots == PngDots::InkBits,  // PNG's grey 1 is white
      layout.runLengthMatching,
      layout.fastestLevel,
  };
  return WritePng(libpng, rows.data(), &file);
}

}  // namespace vellomir
