#include "keys/pc_keys.h"

#include <array>
#include <cctype>

namespace vellomir {

namespace {

// The US layout: each key's scan code with the characters it gives unshifted and shifted.
struct KeyCap {
  uint8_t scanCode;
  char plain;
  char shifted;
};

constexpr KeyCap kKeyCaps[] = {
    {0x02, '1', '!'}, {0x03, '2', '@'},  {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},
    {0x07, '6', '^'}, {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'},
    {0x0C, '-', '_'}, {0x0D, '=', '+'},  {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'},
    {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'},  {0x1A, '[', '{'}, {0x1B, ']', '}'}, {0x1E, 'a', 'A'},
    {0x1F, 's', 'S'}, {0x20, 'd', 'D'},  {0x21, 'f', 'F'}, {0x22, 'g', 'G'}, {0x23, 'h', 'H'},
    {0x24, 'j', 'J'}, {0x25, 'k', 'K'},  {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'},
    {0x29, '`', '~'}, {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'},  {0x31, 'n', 'N'}, {0x32, 'm', 'M'}, {0x33, ',', '<'},
    {0x34, '.', '>'}, {0x35, '/', '?'},  {0x39, ' ', ' '},
};

constexpr uint8_t kAltDigitOneScan = 0x78;  // Alt+1..Alt+9 are 78h..80h, Alt+0 is 81h

std::optional<uint8_t> ScanCodeOf(char character) {
  for (const KeyCap& cap : kKeyCaps) {
    if (cap.plain == character || cap.shifted == character) return cap.scanCode;
  }
  return std::nullopt;
}

// Keypad scan codes of the digits 0..9.
constexpr std::array<uint8_t, 10> kKeypadDigitScan = {
    kScanIns,          kScanEnd,        kScanDown, kScanPgDn,    kScanLeft,
    kScanKeypadCentre, kScanRight, kScanHome,      kScanUp, kScanPgUp};

struct NamedEntry {
  std::string_view name;
  Key key;
};

constexpr NamedEntry kNamedKeys[] = {
    {"Left", {0, kScanLeft}},
    {"Right", {0, kScanRight}},
    {"Up", {0, kScanUp}},
    {"Down", {0, kScanDown}},
    {"Home", {0, kScanHome}},
    {"End", {0, kScanEnd}},
    {"PgUp", {0, kScanPgUp}},
    {"PgDn", {0, kScanPgDn}},
    {"Ins", {0, kScanIns}},
    {"Del", {0, kScanDel}},
    {"Enter", {13, kScanEnter}},
    {"Esc", {27, kScanEscape}},
    {"Backspace", {8, kScanBackspace}},
    {"Tab", {9, kScanTab}},
    {"Space", {' ', kScanSpace}},
    {"KpPlus", {'+', kScanKeypadPlus}},
    {"KpMinus", {'-', kScanKeypadMinus}},
};

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The number after `prefix` in `name` ("F10" with "F" is 10), if all of the rest is digits.
std::optional<int> NumberAfter(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 2) return std::nullopt;
  if (!SameWord(name.substr(0, prefix.size()), prefix)) return std::nullopt;
  std::string_view digits = name.substr(prefix.size());
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
  int number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

std::optional<Key> TypedCharacterKey(char character) {
  auto scanCode = ScanCodeOf(character);
  if (!scanCode) return std::nullopt;
  return Key{static_cast<uint8_t>(character), *scanCode};
}

std::optional<Key> AltKey(char letterOrDigit) {
  if (letterOrDigit >= '1' && letterOrDigit <= '9') {
    return Key{0, static_cast<uint8_t>(kAltDigitOneScan + (letterOrDigit - '1'))};
  }
  if (letterOrDigit == '0') return Key{0, static_cast<uint8_t>(kAltDigitOneScan + 9)};
  if (!std::isalpha(static_cast<unsigned char>(letterOrDigit))) return std::nullopt;
  return Key{0, *ScanCodeOf(letterOrDigit)};
}

std::optional<Key> CtrlKey(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  constexpr uint8_t kControlMask = 0x1F;
  return Key{static_cast<uint8_t>(letter & kControlMask), *ScanCodeOf(letter)};
}

Key KeypadDigitKey(int digit) {
  return Key{static_cast<uint8_t>('0' + digit), kKeypadDigitScan.at(size_t(digit))};
}

Key FunctionKey(int number) {
  return Key{0, static_cast<uint8_t>(kScanF1 + number - 1)};
}

std::optional<Key> NamedKey(std::string_view name) {
  for (const NamedEntry& entry : kNamedKeys) {
    if (SameWord(entry.name, name)) return entry.key;
  }
  if (auto number = NumberAfter(name, "F"); number && *number >= 1 && *number <= 10) {
    return FunctionKey(*number);
  }
  if (auto digit = NumberAfter(name, "Kp"); digit && *digit <= 9 && name.size() == 3) {
    return KeypadDigitKey(*digit);
  }
  return std::nullopt;
}

}  // namespace vellomir
