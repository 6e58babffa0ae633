/*
 * Turns a template file's bytes into a bare picture, an enlarged PNG sheet with numbered symbols
 * or a text list of boxes, and builds a template file from a picture and such boxes. Entries count
 * columns in bytes and include the view's offset, while boxes count dots from the picture's
 * corner; BoxOf converts one way, ParseBoxes and EncodeTemplateFile the other. ParseBoxes does the
 * checking and widening that EncodeTemplateFile relies on, so boxes from elsewhere have to meet
 * the same rules first.
 */
#include "convert/template_pictures.h"

#include <cstring>
#include <memory>
#include <sstream>

#include "convert/png_files.h"
#include "platform/charset.h"
#include "symbols/template.h"
#include "symbols/template_entries.h"

namespace vellomir {
namespace {

constexpr int kPictureWidthDots = kViewWidthBytes * 8;  // 496
constexpr int kSheetScale = 2;
constexpr int kSheetMarginDots = 8;
// 2 x 496 + 2 x 8 = 1008 dots; by the same sum the sheet is 2 x 128 + 2 x 8 = 272 lines high.
constexpr int kSheetWidthDots = kSheetScale * kPictureWidthDots + 2 * kSheetMarginDots;
constexpr int kSheetHeightLines = kSheetScale * kViewHeightLines + 2 * kSheetMarginDots;
constexpr int kGlyphDots = 8;

// The values index kSheetPalette, so the two lists must keep the same order.
enum SheetColour : uint8_t { kPaper, kInk, kOutline, kLabelPaper };
const std::vector<PaletteColour> kSheetPalette = {
    {255, 255, 255}, {0, 0, 0}, {220, 0, 0}, {255, 240, 160}};

// A symbol's column and width count bytes of 8 dots: two columns right of the view's left edge and
// 3 wide gives x 16, width 24.
Box BoxOf(Symbol symbol) {
  return {8 * (symbol.column - kViewLeftColumn), symbol.line - kViewTopLine, 8 * symbol.width,
          symbol.height};
}

// Dots of the sheet, one palette index each.
struct Sheet {
  std::vector<uint8_t> dots =
      std::vector<uint8_t>(size_t(kSheetWidthDots) * kSheetHeightLines, kPaper);
  // Dots off the sheet are dropped here, so Outline and Label need no bounds checks of their own.
  void Put(int x, int y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < kSheetWidthDots && y < kSheetHeightLines) {
      dots[size_t(y) * kSheetWidthDots + size_t(x)] = colour;
    }
  }
  void Outline(int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; ++x) Put(x, y1, kOutline), Put(x, y2, kOutline);
    for (int y = y1; y <= y2; ++y) Put(x1, y, kOutline), Put(x2, y, kOutline);
  }
  // Paints whole 8 x 8 cells, background included, so a label hides the ink and outlines under it.
  void Label(int x, int y, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
      const uint8_t* glyph = CharacterGlyph(uint8_t(text[i]));
      for (int row = 0; row < kGlyphDots; ++row) {
        for (int column = 0; column < kGlyphDots; ++column) {
          // The top bit of a glyph row is its leftmost dot.
          const bool lit = glyph[row] & (0x80 >> column);
          Put(x + int(i) * kGlyphDots + column, y + row, lit ? kOutline : kLabelPaper);
        }
      }
    }
  }
};

// The count is tested first, so slots past the last entry are not read. Skipped slots keep their
// numbers, so the nth box of BoxesText need not be the nth slot.
bool IsOffered(const Template& symbols, int slot) {
  return slot < CountEntries(symbols) && IsUsableSymbol(symbols.Entry(slot));
}

}  // namespace

bool DecodeTemplateFile(const std::vector<uint8_t>& file, Template& symbols, std::string& error) {
  // The size must match before the copy, which takes its length from the file; on refusal the
  // template is left as it was.
  if (file.size() != size_t(kTemplateFileBytes)) {
    error = "not a template file (" + std::to_string(file.size()) + " bytes, not " +
            std::to_string(kTemplateFileBytes) + ")";
    return false;
  }
  std::memcpy(symbols.file.data(), file.data(), file.size());
  // Counted from the bytes just copied, so this must follow the copy.
  symbols.entryCount = CountEntries(symbols);
  return true;
}

Bitmap TemplatePicture(const Template& symbols) {
  Bitmap picture(kPictureWidthDots, kViewHeightLines);
  // A raw copy: it holds only while a Bitmap of this size and the template's picture lay out their
  // bytes alike.
  std::memcpy(picture.bits.data(), symbols.Picture(), size_t(kTemplatePictureBytes));
  return picture;
}

std::vector<uint8_t> TemplateSheetPng(const Template& symbols) {
  Sheet sheet;
  const Bitmap picture = TemplatePicture(symbols);
  for (int y = 0; y < picture.heightLines; ++y) {
    for (int x = 0; x < picture.widthDots; ++x) {
      if (!picture.Ink(x, y)) continue;
      for (int dy = 0; dy < kSheetScale; ++dy) {
        for (int dx = 0; dx < kSheetScale; ++dx) {
          sheet.Put(kSheetMarginDots + kSheetScale * x + dx,
                    kSheetMarginDots + kSheetScale * y + dy, kInk);
        }
      }
    }
  }
  // Outlines first, labels over them, so that every number can be read.
  for (int slot = 0; slot < kTemplateSlots; ++slot) {
    if (!IsOffered(symbols, slot)) continue;
    const Box box = BoxOf(symbols.Entry(slot));
    // The outline runs one sheet dot outside the symbol and hides none of its ink: x 16, width 24
    // covers 40 to 87 on the sheet and is outlined at 39 and 88.
    sheet.Outline(kSheetMarginDots + kSheetScale * box.xDots - 1,
                  kSheetMarginDots + kSheetScale * box.yDots - 1,
                  kSheetMarginDots + kSheetScale * (box.xDots + box.widthDots),
                  kSheetMarginDots + kSheetScale * (box.yDots + box.heightLines));
  }
  for (int slot = 0; slot < kTemplateSlots; ++slot) {
    if (!IsOffered(symbols, slot)) continue;
    const Box box = BoxOf(symbols.Entry(slot));
    sheet.Label(kSheetMarginDots + kSheetScale * box.xDots,
                kSheetMarginDots + kSheetScale * box.yDots, std::to_string(slot));
  }
  std::vector<uint8_t> file;
  EncodePalettePng(kSheetWidthDots, kSheetHeightLines, sheet.dots, kSheetPalette, file);
  return file;
}

std::string BoxesText(const Template& symbols) {
  // The '#' makes ParseBoxes skip this heading, so the text can be read back as it is.
  std::string text = "# x y width height, in dots of the 496 x 128 picture; one symbol a line\n";
  for (int slot = 0; slot < kTemplateSlots; ++slot) {
    if (!IsOffered(symbols, slot)) continue;
    const Box box = BoxOf(symbols.Entry(slot));
    text += std::to_string(box.xDots) + " " + std::to_string(box.yDots) + " " +
            std::to_string(box.widthDots) + " " + std::to_string(box.heightLines) + "\n";
  }
  return text;
}

bool ParseBoxes(const std::string& text, std::vector<Box>& boxes, std::string& error) {
  // Boxes accepted before a bad line stay in the list, so after a false result it is not complete.
  boxes.clear();
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = line.substr(0, line.find('#'));
    // Counting '\r' as blank lets CR LF line ends through. Skipped lines still count in the line
    // numbers.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream words(line);
    const std::string where = "line " + std::to_string(number) + ": ";
    int64_t x = 0, y = 0, width = 0, height = 0;
    std::string extra;
    // A fifth word is refused, and so is a tail on the last number: "0 0 8 8x" leaves "x" for
    // extra.
    if (!(words >> x >> y >> width >> height) || (words >> extra)) {
      error = where + "not four whole numbers 'x y width height'";
      return false;
    }
    if (x < 0 || y < 0 || width < 1 || height < 1 || x + width > kPictureWidthDots ||
        y + height > kViewHeightLines) {
      error = where + "the box is not inside the 496 x 128 picture";
      return false;
    }
    // The left edge rounds down and the right edge up: x 13, width 5 gives 8 and 24. As 496 is a
    // multiple of 8, widening cannot leave the picture.
    const int left = int(x) / 8 * 8;
    const int right = (int(x + width) + 7) / 8 * 8;
    const Box box = {left, int(y), right - left, int(height)};
    // The same conversion as in EncodeTemplateFile; the two must agree, or the entry saved is not
    // the one tested here.
    const Symbol symbol = {uint8_t(kViewLeftColumn + box.xDots / 8),
                           uint8_t(kViewTopLine + box.yDots), uint8_t(box.widthDots / 8),
                           uint8_t(box.heightLines)};
    if (!IsUsableSymbol(symbol)) {
      error = where + "the box is too big to hold as a symbol";
      return false;
    }
    if (boxes.size() == size_t(kTemplateSlots)) {
      error = where + "a template holds at most " + std::to_string(kTemplateSlots) + " symbols";
      return false;
    }
    boxes.push_back(box);
  }
  return true;
}

// Does no checks: the divisions by 8 are exact only for widened boxes, and there may be at most
// kTemplateSlots of them.
std::vector<uint8_t> EncodeTemplateFile(const Bitmap& picture, const std::vector<Box>& boxes) {
  auto symbols = std::make_unique<Template>();
  const Bitmap placed = PlacedTopLeft(picture, kPictureWidthDots, kViewHeightLines);
  std::memcpy(symbols->Picture(), placed.bits.data(), size_t(kTemplatePictureBytes));
  for (size_t slot = 0; slot < boxes.size(); ++slot) {
    const Box& box = boxes[slot];
    symbols->SetEntry(int(slot),
                      {uint8_t(kViewLeftColumn + box.xDots / 8), uint8_t(kViewTopLine + box.yDots),
                       uint8_t(box.widthDots / 8), uint8_t(box.heightLines)});
  }
  // Sorting may give a symbol another slot than its place in the list of boxes.
  SortEntries(*symbols);
  return std::vector<uint8_t>(symbols->file.begin(), symbols->file.end());
}

}  // namespace vellomir
