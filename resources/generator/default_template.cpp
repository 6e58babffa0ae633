/*
 * Packs text-art symbols onto shelves of one picture and records where each went. Three values
 * describe the open shelf: its top line, the height reached so far and the next free byte column.
 * Placing a symbol advances the column and may raise the height; newShelf turns that height into
 * the next top. The bytes are put together only after the last symbol has found a place, picture
 * first and index after it, so a failed build returns no partial file.
 */
#include "default_template.h"

#include <string>

#include "dot_image.h"

namespace vellomir::resources {

namespace {

constexpr int kPictureWidthBytes = 62;
constexpr int kPictureHeightLines = 128;
constexpr int kSlots = 64;
constexpr int kEntryBytes = 4;
constexpr int kFirstColumn = 17;  // screen byte column of the picture's left edge
constexpr int kFirstLine = 16;    // screen line of its top row
constexpr int kShelfGapLines = 1;
constexpr int kMaxWidthBytes = 32;
constexpr int kMaxHeightLines = 64;

struct Entry {
  int column = 0;
  int line = 0;
  int widthBytes = 0;
  int heightLines = 0;
};

}  // namespace

std::optional<std::vector<uint8_t>> BuildTemplate(const SourceText& source) {
  DotImage picture(kPictureWidthBytes * 8, kPictureHeightLines);
  std::vector<Entry> entries;
  int shelfTop = 0;
  int shelfHeight = 0;
  int nextByte = 0;
  auto newShelf = [&] {
    if (shelfHeight > 0) shelfTop += shelfHeight + kShelfGapLines;
    shelfHeight = 0;
    nextByte = 0;
  };
  const std::vector<SourceLine>& lines = source.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    const auto words = SplitWords(line.text);
    if (words && words->size() == 1 && words->front() == "row") {
      newShelf();
      continue;
    }
    if (!words || words->size() != 2 || words->front() != "symbol") {
      source.Fail(line.number, "expected `symbol \"name\"` or `row`");
      return std::nullopt;
    }
    const std::vector<std::string> art = TakeArt(source, i);
    // Has to come before the calls to front() below.
    if (art.empty()) return std::nullopt;
    const int widthDots = static_cast<int>(art.front().size());
    // Rounds up to whole bytes: 20 dots take 3.
    const int widthBytes = (widthDots + 7) / 8;
    const int heightLines = static_cast<int>(art.size());
    if (widthBytes > kMaxWidthBytes || heightLines > kMaxHeightLines) {
      source.Fail(line.number, "a symbol is at most 256 dots wide and 64 lines tall");
      return std::nullopt;
    }
    // The wrap comes before the height test because it changes shelfTop. A symbol is at most 32
    // bytes wide, so it fits the width of a fresh shelf of 62.
    if (nextByte + widthBytes > kPictureWidthBytes) newShelf();
    if (shelfTop + heightLines > kPictureHeightLines || entries.size() == kSlots) {
      source.Fail(line.number, "the symbol " + (*words)[1] + " does not fit the picture");
      return std::nullopt;
    }
    // Half the spare dots go on the left: 20 dots in 3 bytes leave 4, so the art starts 2 dots in.
    const int leftDot = nextByte * 8 + (widthBytes * 8 - widthDots) / 2;
    picture.Paste(art, leftDot, shelfTop);
    entries.push_back({kFirstColumn + nextByte, kFirstLine + shelfTop, widthBytes, heightLines});
    nextByte += widthBytes;
    if (heightLines > shelfHeight) shelfHeight = heightLines;
  }

  std::vector<uint8_t> file;
  for (int row = 0; row < kPictureHeightLines; ++row) {
    const std::vector<uint8_t> packed = picture.PackedRow(row);
    file.insert(file.end(), packed.begin(), packed.end());
  }
  for (const Entry& entry : entries) {
    file.push_back(static_cast<uint8_t>(entry.column));
    file.push_back(static_cast<uint8_t>(entry.line));
    file.push_back(static_cast<uint8_t>(entry.widthBytes));
    file.push_back(static_cast<uint8_t>(entry.heightLines));
  }
  // Zero entries fill the index to 64: ten symbols leave 54 x 4 = 216 bytes. With 64 symbols
  // nothing is added and no end entry follows.
  file.resize(file.size() + static_cast<size_t>(kEntryBytes * (kSlots - entries.size())), 0);
  return file;
}

}  // namespace vellomir::resources
