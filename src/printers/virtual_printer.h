// A dot-matrix printer on paper in memory: it reads the part of the Epson and IBM command
// language that the printer table uses and prints the bit-image graphics on a sheet of
// 360 pixels per inch, each dot at its true pitch and size.
//
//   ESC K / L / Y / Z n1 n2   bit image of n1 + 256 n2 columns at 60 / 120 / 120 / 240 per inch
//   ESC * m n1 n2             the same with density m (0..7: 60 120 120 240 80 72 90 144)
//   ESC A n                   line spacing n/72 inch, in force at once
//   ESC 2                     the spacing last given by ESC A (IBM), else 1/6 inch (Epson)
//   ESC 3 n, ESC 0, ESC 1     n/216, 1/8 and 7/72 inch;  ESC J n / ESC j n  feed n/216 now
//   CR, LF, FF, VT, ESC @     head to the left; a line down (and left); the next form; reset
// Every other command is skipped by its length; text is not printed. A column byte's bit 7 is
// the top pin; pins are 1/72 inch apart, so at 120 columns per inch a dot is 3 x 5 pixels.
//
// The sheet is 8.5 inches wide with the head's first column a quarter inch in, and as long as
// the job fed it (at most kMaxSheetInches); what would fall off it is not printed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vellomir {

class VirtualPrinter {
 public:
  static constexpr int kPixelsPerInch = 360;
  static constexpr int kSheetWidthPixels = 3060;  // 8.5 inches
  static constexpr int kLeftMarginPixels = 90;    // a quarter inch
  static constexpr int kMaxSheetInches = 40;
  static constexpr int kMaxSheetPixels = kMaxSheetInches * kPixelsPerInch;
  static constexpr int kRowBytes = 384;  // a pitch with room for a 16-bit store at the edge

  VirtualPrinter();

  // A new sheet, the printer as after power-on.
  void Reset();
  void Take(uint8_t byte);
  void Take(const uint8_t* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) Take(bytes[i]);
  }

  bool Touched() const { return touched_; }  // a byte arrived since the reset
  int HeightPixels() const;                  // the fed length, at least 1
  // Row y (0 .. RowsMade - 1): kRowBytes bytes, bit 7 the leftmost pixel, 1 ink.
  const uint8_t* Row(int y) const { return sheet_.data() + size_t(kRowBytes) * size_t(y); }
  bool Ink(int x, int y) const;
  // Rows from 0 that hold memory; those below are blank paper not made yet.
  int RowsMade() const { return rowsMade_; }
  // The top row of form `form` (0 the first), where a form feed would put the head: with the
  // 11-inch form, 3960 x form.
  int FormTopPixel(int form) const;

 private:
  enum class State : uint8_t { Text, Escape, Parameters, Graphics, UntilZero };

  void TakeControl(uint8_t byte);
  void StartCommand(uint8_t code);
  void RunCommand();
  void StartGraphics(int density, int columns, int bytesPerColumn);
  void PrintColumn(uint8_t pins);
  void LineFeed(int units);
  void FeedTo(int64_t units);
  void EnsureRows(int rows);

  std::vector<uint8_t> sheet_;
  int rowsMade_ = 0;
  bool touched_ = false;

  // Where the head is: across in 1/720 inch from the first column, down in 1/1080 inch.
  int64_t headAcross_ = 0;
  int64_t headDown_ = 0;
  int64_t fedDown_ = 0;  // the farthest the paper went
  int inkBottomPixel_ = 0;
  int lineSpacing_ = 0;                 // 1/1080 inch
  int storedSpacing_ = 0;               // from ESC A, for ESC 2; 0 when none since the reset
  int formLength_ = 0;                  // 1/1080 inch
  std::array<uint8_t, 4> densityOf_{};  // ESC ? may give K, L, Y and Z other densities

  State state_ = State::Text;
  uint8_t command_ = 0;
  std::array<uint8_t, 4> parameters_{};
  int parametersWanted_ = 0;
  int parametersHad_ = 0;
  int64_t dataLeft_ = 0;  // graphics bytes still to come
  int columnAcross_ = 0;  // one column's width, 1/720 inch
  int bytesPerColumn_ = 1;
  int untilZeroLeft_ = 0;
};

}  // namespace vellomir
