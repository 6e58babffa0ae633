#include "printers/virtual_printer.h"

#include <algorithm>

#include "dots/bit_plane.h"

namespace vellomir {
namespace {

constexpr uint8_t kEscape = 27;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kVerticalTab = 11;
constexpr uint8_t kFormFeed = 12;

// The head moves across in 1/720 inch and the paper down in 1/1080 inch: every density and
// line spacing below is a whole number of them.
constexpr int kAcrossUnitsPerPixel = 720 / VirtualPrinter::kPixelsPerInch;  // 2
constexpr int kDownUnitsPerPixel = 1080 / VirtualPrinter::kPixelsPerInch;   // 3
constexpr int kDownUnitsPerPin = 1080 / 72;                                 // 15
constexpr int kPinPixels = kDownUnitsPerPin / kDownUnitsPerPixel;           // 5
constexpr int kPins = 8;
constexpr int kSixthInch = 180;
constexpr int kEleventhInchForm = 11 * 1080;
constexpr int64_t kMaxAcross = 16 * 720;  // the head never goes further, whatever it is sent
constexpr int64_t kMaxDown = int64_t{VirtualPrinter::kMaxSheetInches} * 1080;
constexpr int kRowsGrowth = 720;  // rows are made two inches at a time

// ESC * m for m = 0..7: the column width in 1/720 inch (60 120 120 240 80 72 90 144 per inch).
constexpr int kColumnUnits[] = {12, 6, 6, 3, 9, 10, 8, 5};
constexpr int kDensities = 8;
constexpr int k24PinFirstDensity = 32;
constexpr int k24PinLastDensity = 40;
// ESC K, L, Y and Z use densities 0 to 3 until ESC ? says otherwise.
constexpr uint8_t kDensityCommands[] = {'K', 'L', 'Y', 'Z'};

enum class Action : uint8_t {
  Skip,             // parameters read, nothing done
  Reset,            // ESC @
  Spacing72,        // ESC A n
  Spacing216,       // ESC 3 n
  Spacing360,       // ESC + n
  SpacingEighth,    // ESC 0
  Spacing7of72,     // ESC 1
  SpacingStored,    // ESC 2
  Feed216,          // ESC J n
  Reverse216,       // ESC j n
  FormLength,       // ESC C n, ESC C 0 n
  DensityGraphics,  // ESC K L Y Z n1 n2
  StarGraphics,     // ESC * m n1 n2
  NinePinGraphics,  // ESC ^ m n1 n2: two bytes a column, skipped
  Reassign,         // ESC ? c m
  UntilZero,        // ESC B, ESC D, ESC b m: a list ended by a zero byte
  Extended,         // ESC ( c nL nH and nL + 256 nH bytes
  UserCharacters,   // ESC & 0 n m and 12 bytes for each character n..m
};

struct Command {
  uint8_t parameters = 0;
  Action action = Action::Skip;
};

struct Entry {
  uint8_t code;
  Command command;
};

// Commands with parameters or an effect; any other ESC x is two bytes long and does nothing.
constexpr Entry kCommandList[] = {
    {14, {0, Action::Skip}},
    {15, {0, Action::Skip}},
    {25, {1, Action::Skip}},
    {' ', {1, Action::Skip}},
    {'!', {1, Action::Skip}},
    {'$', {2, Action::Skip}},
    {'%', {1, Action::Skip}},
    {'&', {3, Action::UserCharacters}},
    {'(', {3, Action::Extended}},
    {'*', {3, Action::StarGraphics}},
    {'+', {1, Action::Spacing360}},
    {'-', {1, Action::Skip}},
    {'/', {1, Action::Skip}},
    {'0', {0, Action::SpacingEighth}},
    {'1', {0, Action::Spacing7of72}},
    {'2', {0, Action::SpacingStored}},
    {'3', {1, Action::Spacing216}},
    {':', {3, Action::Skip}},
    {'?', {2, Action::Reassign}},
    {'@', {0, Action::Reset}},
    {'A', {1, Action::Spacing72}},
    {'B', {0, Action::UntilZero}},
    {'C', {1, Action::FormLength}},
    {'D', {0, Action::UntilZero}},
    {'I', {1, Action::Skip}},
    {'J', {1, Action::Feed216}},
    {'K', {2, Action::DensityGraphics}},
    {'L', {2, Action::DensityGraphics}},
    {'N', {1, Action::Skip}},
    {'Q', {1, Action::Skip}},
    {'R', {1, Action::Skip}},
    {'S', {1, Action::Skip}},
    {'U', {1, Action::Skip}},
    {'W', {1, Action::Skip}},
    {'Y', {2, Action::DensityGraphics}},
    {'Z', {2, Action::DensityGraphics}},
    {'\\', {2, Action::Skip}},
    {'^', {3, Action::NinePinGraphics}},
    {'a', {1, Action::Skip}},
    {'b', {1, Action::UntilZero}},
    {'e', {2, Action::Skip}},
    {'f', {2, Action::Skip}},
    {'i', {1, Action::Skip}},
    {'j', {1, Action::Reverse216}},
    {'k', {1, Action::Skip}},
    {'l', {1, Action::Skip}},
    {'m', {1, Action::Skip}},
    {'p', {1, Action::Skip}},
    {'q', {1, Action::Skip}},
    {'r', {1, Action::Skip}},
    {'s', {1, Action::Skip}},
    {'t', {1, Action::Skip}},
    {'w', {1, Action::Skip}},
    {'x', {1, Action::Skip}},
};

constexpr std::array<Command, 256> MakeCommandTable() {
  std::array<Command, 256> table{};
  for (const Entry& entry : kCommandList) table[entry.code] = entry.command;
  return table;
}
constexpr std::array<Command, 256> kCommands = MakeCommandTable();

// Tab lists are at most 32 entries; a stream that never ends one is not read for ever.
constexpr int kLongestList = 32;

int DensityIndex(uint8_t code) {
  for (int i = 0; i < 4; ++i) {
    if (kDensityCommands[i] == code) return i;
  }
  return 0;
}

}  // namespace

VirtualPrinter::VirtualPrinter() {
  Reset();
}

void VirtualPrinter::Reset() {
  sheet_.clear();
  rowsMade_ = 0;
  touched_ = false;
  headAcross_ = headDown_ = fedDown_ = 0;
  inkBottomPixel_ = 0;
  lineSpacing_ = kSixthInch;
  storedSpacing_ = 0;
  formLength_ = kEleventhInchForm;
  densityOf_ = {0, 1, 2, 3};
  state_ = State::Text;
  dataLeft_ = 0;
}

int VirtualPrinter::HeightPixels() const {
  const int fed = int((fedDown_ + kDownUnitsPerPixel - 1) / kDownUnitsPerPixel);
  return std::clamp(std::max(fed, inkBottomPixel_), 1, kMaxSheetPixels);
}

int VirtualPrinter::FormTopPixel(int form) const {
  return int(std::min(int64_t{form} * formLength_, kMaxDown) / kDownUnitsPerPixel);
}

bool VirtualPrinter::Ink(int x, int y) const {
  if (x < 0 || x >= kSheetWidthPixels || y < 0 || y >= rowsMade_) return false;
  return ConstBitPlane(sheet_.data(), kSheetWidthPixels, rowsMade_, kRowBytes).IsLit(x, y);
}

void VirtualPrinter::EnsureRows(int rows) {
  if (rows <= rowsMade_) return;
  rowsMade_ = std::min(kMaxSheetPixels, std::max(rows, rowsMade_ + kRowsGrowth));
  sheet_.resize(size_t(kRowBytes) * size_t(rowsMade_), 0);
}

void VirtualPrinter::Take(uint8_t byte) {
  touched_ = true;
  switch (state_) {
    case State::Text:
      TakeControl(byte);
      return;
    case State::Escape:
      StartCommand(byte);
      return;
    case State::Parameters:
      parameters_[size_t(parametersHad_++)] = byte;
      // ESC C 0 n gives the form length in inches, one byte more than ESC C n.
      if (command_ == 'C' && parametersHad_ == 1 && byte == 0) parametersWanted_ = 2;
      if (parametersHad_ == parametersWanted_) RunCommand();
      return;
    case State::Graphics:
      if (bytesPerColumn_ == 1) PrintColumn(byte);
      if (--dataLeft_ == 0) state_ = State::Text;
      return;
    case State::UntilZero:
      if (byte == 0 || --untilZeroLeft_ == 0) state_ = State::Text;
      return;
  }
}

void VirtualPrinter::TakeControl(uint8_t byte) {
  switch (byte) {
    case kEscape:
      state_ = State::Escape;
      return;
    case kCarriageReturn:
      headAcross_ = 0;
      return;
    case kLineFeed:
    case kVerticalTab:
      LineFeed(lineSpacing_);
      return;
    case kFormFeed:
      headAcross_ = 0;
      FeedTo((headDown_ / formLength_ + 1) * formLength_);
      return;
    default:
      return;  // text and the other controls leave no mark
  }
}

void VirtualPrinter::StartCommand(uint8_t code) {
  command_ = code;
  parametersWanted_ = kCommands[code].parameters;
  parametersHad_ = 0;
  state_ = State::Parameters;
  if (parametersWanted_ == 0) RunCommand();
}

void VirtualPrinter::RunCommand() {
  state_ = State::Text;
  const uint8_t* p = parameters_.data();
  const int count = p[1] + 256 * p[2];  // for the three-parameter commands
  switch (kCommands[command_].action) {
    case Action::Skip:
      return;
    case Action::Reset:
      headAcross_ = 0;
      lineSpacing_ = kSixthInch;
      storedSpacing_ = 0;
      formLength_ = kEleventhInchForm;
      densityOf_ = {0, 1, 2, 3};
      return;
    case Action::Spacing72:
      lineSpacing_ = storedSpacing_ = kDownUnitsPerPin * p[0];
      return;
    case Action::Spacing216:
      lineSpacing_ = 5 * p[0];
      return;
    case Action::Spacing360:
      lineSpacing_ = 3 * p[0];
      return;
    case Action::SpacingEighth:
      lineSpacing_ = 135;
      return;
    case Action::Spacing7of72:
      lineSpacing_ = 7 * kDownUnitsPerPin;
      return;
    case Action::SpacingStored:
      lineSpacing_ = storedSpacing_ != 0 ? storedSpacing_ : kSixthInch;
      return;
    case Action::Feed216:
      FeedTo(headDown_ + 5 * p[0]);
      return;
    case Action::Reverse216:
      headDown_ = std::max<int64_t>(0, headDown_ - 5 * p[0]);
      return;
    case Action::FormLength: {
      const int length = p[0] != 0 ? p[0] * lineSpacing_ : p[1] * 1080;
      if (length > 0) formLength_ = length;
      return;
    }
    case Action::DensityGraphics:
      StartGraphics(densityOf_[size_t(DensityIndex(command_))], p[0] + 256 * p[1], 1);
      return;
    case Action::StarGraphics:
      // Densities 32 to 40 are the three-byte columns of 24-pin printers: skipped.
      StartGraphics(p[0], count, p[0] >= k24PinFirstDensity && p[0] <= k24PinLastDensity ? 3 : 1);
      return;
    case Action::NinePinGraphics:
      StartGraphics(p[0], count, 2);
      return;
    case Action::Reassign:
      if (p[1] < kDensities) {
        for (int i = 0; i < 4; ++i) {
          if (kDensityCommands[i] == p[0]) densityOf_[size_t(i)] = p[1];
        }
      }
      return;
    case Action::UntilZero:
      state_ = State::UntilZero;
      untilZeroLeft_ = kLongestList + 1;
      return;
    case Action::Extended:
      dataLeft_ = p[1] + 256 * p[2];
      bytesPerColumn_ = 0;
      if (dataLeft_ > 0) state_ = State::Graphics;
      return;
    case Action::UserCharacters:
      dataLeft_ = p[2] >= p[1] ? 12 * (p[2] - p[1] + 1) : 0;
      bytesPerColumn_ = 0;
      if (dataLeft_ > 0) state_ = State::Graphics;
      return;
  }
}

void VirtualPrinter::StartGraphics(int density, int columns, int bytesPerColumn) {
  columnAcross_ = kColumnUnits[density % kDensities];
  bytesPerColumn_ = density < kDensities ? bytesPerColumn : 0;  // an unknown density is skipped
  dataLeft_ = int64_t{columns} * bytesPerColumn;
  if (dataLeft_ > 0) state_ = State::Graphics;
}

void VirtualPrinter::PrintColumn(uint8_t pins) {
  const int64_t across = headAcross_;
  headAcross_ = std::min(kMaxAcross, headAcross_ + columnAcross_);
  if (pins == 0) return;
  const int left = kLeftMarginPixels + int(across / kAcrossUnitsPerPixel);
  const int right = std::min(
      {kSheetWidthPixels, left + 8, kLeftMarginPixels + int(headAcross_ / kAcrossUnitsPerPixel)});
  if (left >= right) return;
  // The dot's pixels within a 16-bit pair of bytes: a dot is at most 6 pixels wide.
  const int shift = left % 8;
  const uint16_t mask = uint16_t((0xFFFFu >> shift) & ~(0xFFFFu >> (shift + right - left)));
  const uint8_t high = uint8_t(mask >> 8);
  const uint8_t low = uint8_t(mask);
  const int top = int(headDown_ / kDownUnitsPerPixel);
  for (int pin = 0; pin < kPins; ++pin) {
    if (!(pins & (0x80 >> pin))) continue;
    const int first = top + kPinPixels * pin;
    const int end = std::min(first + kPinPixels, kMaxSheetPixels);
    if (first >= end) return;
    EnsureRows(end);
    for (int y = first; y < end; ++y) {
      uint8_t* row = sheet_.data() + size_t(kRowBytes) * size_t(y) + left / 8;
      row[0] |= high;
      row[1] |= low;
    }
    inkBottomPixel_ = std::max(inkBottomPixel_, end);
  }
}

void VirtualPrinter::LineFeed(int units) {
  headAcross_ = 0;
  FeedTo(headDown_ + units);
}

void VirtualPrinter::FeedTo(int64_t units) {
  headDown_ = std::min(kMaxDown, units);
  fedDown_ = std::max(fedDown_, headDown_);
}

}  // namespace vellomir
