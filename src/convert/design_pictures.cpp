/*
 * Turns page files and MacPaint documents into a Picture and back, with a full-size PageBuffer as
 * the middle stage. Decoding fills the page first and copies its top-left part into the picture's
 * bitmap; encoding places the bitmap top-left at the target size and then packs it. The decoders
 * without a page argument make one for the single call and hand over to the overloads that take
 * one, which lets a caller reuse its page between files.
 */
#include "convert/design_pictures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "design/design_state.h"
#include "page/page_code.h"
#include "page/page_file.h"
#include "tools/macpaint.h"

namespace vellomir {
namespace {

constexpr size_t kMacNameChars = 31;  // the Finder's limit

std::string Trimmed(const char* text, size_t count) {
  std::string trimmed(text, count);
  // For text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased.
  trimmed.erase(trimmed.find_last_not_of(' ') + 1);
  return trimmed;
}

// The text padded with blanks or cut to the field, every byte as it is.
template <size_t N>
std::array<char, N> PaddedField(const std::string& text) {
  std::array<char, N> field = BlankField<N>();
  std::copy_n(text.data(), std::min(N, text.size()), field.begin());
  return field;
}

// The page's top-left widthDots x heightLines into `bitmap`, in the bytes it has.
void CopyOfPage(const PageBuffer& page, int widthDots, int heightLines, Bitmap& bitmap) {
  bitmap.Reset(widthDots, heightLines);
  for (int y = 0; y < heightLines; ++y) {
    // Each row starts at the page line's first byte, so a narrower bitmap takes the left part of
    // the line. The bitmap must not be wider than the page.
    std::memcpy(bitmap.Row(y), page.Line(y), size_t(bitmap.pitchBytes));
  }
}

std::unique_ptr<PageBuffer> PageOf(const Bitmap& bitmap) {
  auto page = std::make_unique<PageBuffer>();
  const Bitmap placed = PlacedTopLeft(bitmap, kPageWidthDots, kPageHeightLines);
  // One copy moves all rows, which relies on a bitmap of page size having the same row length and
  // order as the page's bytes.
  std::memcpy(page->bytes.data(), placed.bits.data(), page->bytes.size());
  return page;
}

}  // namespace

bool DecodePageFile(const std::vector<uint8_t>& file, Picture& picture, std::string& error) {
  auto page = std::make_unique<PageBuffer>();
  return DecodePageFile(file, picture, *page, error);
}

bool DecodePageFile(const std::vector<uint8_t>& file, Picture& picture, PageBuffer& page,
                    std::string& error) {
  AuthorField author{};
  TitleField title{};
  const PageFileFault fault = ReadPageFile(file.data(), file.size(), author, title, page);
  // A refused file leaves the picture as it was, since its fields are set after this test.
  if (fault != PageFileFault::None) {
    error = PageFileFaultText(fault);
    return false;
  }
  picture.author = Trimmed(author.data(), author.size());
  picture.title = Trimmed(title.data(), title.size());
  CopyOfPage(page, kPageWidthDots, kPageHeightLines, picture.bitmap);
  return true;
}

std::vector<uint8_t> EncodePageFile(const Picture& picture) {
  const auto page = PageOf(picture.bitmap);
  // The buffer starts at the largest size a page file can take and is then cut to the length the
  // writer returns.
  std::vector<uint8_t> file(kPageFileMostBytes);
  file.resize(WritePageFile(PaddedField<kAuthorChars>(picture.author),
                            PaddedField<kTitleChars>(picture.title), *page, file.data()));
  return file;
}

bool DecodeMacPaintFile(const std::vector<uint8_t>& file, std::string_view bareTitle,
                        Picture& picture, std::string& error) {
  auto page = std::make_unique<PageBuffer>();
  return DecodeMacPaintFile(file, bareTitle, picture, *page, error);
}

bool DecodeMacPaintFile(const std::vector<uint8_t>& file, std::string_view bareTitle,
                        Picture& picture, PageBuffer& page, std::string& error) {
  const bool bare = IsBareMacPaint(file.data(), file.size());
  const size_t rowsStart = MacPaintRowsOffset(bare);
  // This must come before the subtraction below: a wrapped file of 600 bytes, less its 640 of
  // headers, would wrap round to a huge unsigned length.
  if (file.size() < rowsStart) {
    error = "not a MacPaint file (it ends within its header)";
    return false;
  }
  MacPaintDecoder decoder;
  DecodeMacPaintRows(file.data() + rowsStart, file.size() - rowsStart, decoder, page);
  if (!decoder.Done()) {
    error = "the MacPaint file ends early, in row " + std::to_string(decoder.row + 1) + " of " +
            std::to_string(kMacPaintHeightLines);
    return false;
  }
  if (bare) {
    picture.title = std::string(bareTitle.substr(0, kTitleChars));
    picture.author.clear();
  } else {
    MacBinaryHeader header;
    // The size test above has made sure that a wrapped file holds its whole header.
    std::copy_n(file.begin(), header.size(), header.begin());
    picture.title = Trimmed(MacBinaryTitle(header).data(), kTitleChars);
    picture.author = Trimmed(MacBinaryAuthor(header).data(), kAuthorChars);
  }
  CopyOfPage(page, kMacPaintWidthDots, kMacPaintHeightLines, picture.bitmap);
  return true;
}

std::vector<uint8_t> EncodeMacPaintFile(const Picture& picture, std::string_view name) {
  const Bitmap placed = PlacedTopLeft(picture.bitmap, kMacPaintWidthDots, kMacPaintHeightLines);
  // Room for the worst case: both headers, every row at its longest packing and one block for the
  // final padding. The zero fill also supplies the blank MacPaint header and the padding bytes.
  std::vector<uint8_t> file(kMacBinaryHeaderBytes + kMacPaintHeaderBytes +
                                size_t(kPackedRowMaxBytes) * kMacPaintHeightLines +
                                kMacPaintBlockBytes,
                            0);
  size_t used = kMacBinaryHeaderBytes + kMacPaintHeaderBytes;  // version 0: default patterns
  for (int y = 0; y < kMacPaintHeightLines; ++y) {
    used += PackMacPaintRow(placed.Row(y), file.data() + used);
  }
  // The wrapper is made last because it records the length of the data after it, known once all
  // rows are packed.
  const MacBinaryHeader header =
      MakeMacBinaryHeader(name.substr(0, kMacNameChars), uint32_t(used - kMacBinaryHeaderBytes));
  std::memcpy(file.data(), header.data(), header.size());
  // MacBinary pads each fork to whole blocks.
  file.resize((used + kMacPaintBlockBytes - 1) / kMacPaintBlockBytes * kMacPaintBlockBytes);
  return file;
}

}  // namespace vellomir
