// DOS names: the rules of 8.3 names and the blank-padded form that patterns are matched in.
// Used by the file layer only.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vellomir {

constexpr size_t kMaxNameBytes = 127;
constexpr size_t kBaseChars = 8;
constexpr size_t kExtensionChars = 3;
constexpr size_t kFcbChars = kBaseChars + kExtensionChars;

enum class Wildcards { Refused, Allowed };

// One path component as DOS sees it.
struct DosName {
  std::array<char, kFcbChars> fcb{};  // upper case, each field blank-padded: "TITLE   SCR"
  std::string spelled;                // as written, blanks removed: "title.scr"
};

// The length of a zero-ended name, looking no further than one byte past the longest allowed.
size_t BoundedLength(const char* text);

// DOS takes '\' and '/' alike between the components of a path.
bool IsSeparator(char c);

char Upper(char c);

std::string_view TrimTrailingBlanks(std::string_view text);

// "title   .scr" is TITLE.SCR: blanks before the dot and at the end are not part of the name.
std::optional<DosName> ParseName(std::string_view text, Wildcards wildcards);

// A host entry is seen by DOS only under a name DOS could have written: "TITLE.SCR" or
// "title.scr", not "title   .scr", "Long name.txt" or the hidden temporaries of Create.
std::optional<DosName> VisibleName(const std::string& hostName);

// "NAME.EXT", or "NAME" without an extension.
std::string NameText(const std::array<char, kFcbChars>& fcb);

// Whether a name in the blank-padded form fits a pattern in it, where ? stands for any character.
bool Matches(const std::array<char, kFcbChars>& pattern, const std::array<char, kFcbChars>& fcb);

}  // namespace vellomir
