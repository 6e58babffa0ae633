#include "platform/dos_names.h"

#include <algorithm>

namespace vellomir {
namespace {

// Printable ASCII but blanks, dots (taken apart by the caller) and DOS's reserved characters.
bool IsNameCharacter(char c) {
  constexpr std::string_view kReserved = "\"*+,/:;<=>?[\\]|.";
  return c > ' ' && c < 0x7F && kReserved.find(c) == std::string_view::npos;
}

bool IsDeviceName(std::string_view base) {
  std::string upper;
  for (char c : base) upper += Upper(c);
  constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
  if (std::find(std::begin(kDevices), std::end(kDevices), upper) != std::end(kDevices)) {
    return true;
  }
  return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
         upper[3] >= '1' && upper[3] <= '9';
}

bool IsPatternCharacter(char c, Wildcards wildcards) {
  return IsNameCharacter(c) || (wildcards == Wildcards::Allowed && (c == '?' || c == '*'));
}

// Fills one blank-padded field of the FCB form; '*' asks for '?' in the rest of the field.
// What follows a '*' matches nothing, but must still be characters a name may hold, so that
// no separator or reserved character passes inside an accepted name.
bool FillField(std::string_view text, Wildcards wildcards, char* field, size_t width) {
  if (text.size() > width) return false;
  std::fill(field, field + width, ' ');
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (!IsPatternCharacter(c, wildcards)) return false;
    if (c == '*') {
      if (!std::all_of(text.begin() + long(i), text.end(),
                       [wildcards](char rest) { return IsPatternCharacter(rest, wildcards); })) {
        return false;
      }
      std::fill(field + i, field + width, '?');
      return true;
    }
    field[i] = Upper(c);
  }
  return true;
}

}  // namespace

// The length of a zero-ended name, looking no further than one byte past the longest allowed.
size_t BoundedLength(const char* text) {
  size_t length = 0;
  while (length <= kMaxNameBytes && text[length] != '\0') ++length;
  return length;
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// "title   .scr" is TITLE.SCR: blanks before the dot and at the end are not part of the name.
std::optional<DosName> ParseName(std::string_view text, Wildcards wildcards) {
  text = TrimTrailingBlanks(text);
  size_t dot = text.find('.');
  std::string_view base = TrimTrailingBlanks(text.substr(0, dot));
  std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (base.empty() || extension.find('.') != std::string_view::npos) return std::nullopt;
  DosName name;
  if (!FillField(base, wildcards, name.fcb.data(), kBaseChars) ||
      !FillField(extension, wildcards, name.fcb.data() + kBaseChars, kExtensionChars)) {
    return std::nullopt;
  }
  if (wildcards == Wildcards::Refused && IsDeviceName(base)) return std::nullopt;
  name.spelled = base;
  if (!extension.empty()) name.spelled.append(".").append(extension);
  return name;
}

// A host entry is seen by DOS only under a name DOS could have written: "TITLE.SCR" or
// "title.scr", not "title   .scr", "Long name.txt" or the hidden temporaries of Create.
std::optional<DosName> VisibleName(const std::string& hostName) {
  auto name = ParseName(hostName, Wildcards::Refused);
  if (!name || name->spelled != hostName) return std::nullopt;
  return name;
}

// "NAME.EXT", or "NAME" without an extension.
std::string NameText(const std::array<char, kFcbChars>& fcb) {
  std::string text(TrimTrailingBlanks(std::string_view(fcb.data(), kBaseChars)));
  std::string_view extension =
      TrimTrailingBlanks(std::string_view(fcb.data() + kBaseChars, kExtensionChars));
  if (!extension.empty()) text.append(".").append(extension);
  return text;
}

bool Matches(const std::array<char, kFcbChars>& pattern, const std::array<char, kFcbChars>& fcb) {
  for (size_t i = 0; i < kFcbChars; ++i) {
    if (pattern[i] != '?' && pattern[i] != fcb[i]) return false;
  }
  return true;
}

}  // namespace vellomir
