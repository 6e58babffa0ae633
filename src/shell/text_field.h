// Fixed-width text fields, padded with blanks and without a terminator, as the records and
// files hold them.
#pragma once

#include <array>
#include <cstddef>

namespace vellomir {

template <size_t N>
constexpr std::array<char, N> BlankField() {
  std::array<char, N> field{};
  field.fill(' ');
  return field;
}

// "abc" as an 8-character field is "abc     "; a longer text is cut.
template <size_t N>
constexpr std::array<char, N> FieldOf(const char* text) {
  std::array<char, N> field = BlankField<N>();
  for (size_t i = 0; i < N && text[i] != 0; ++i) field[i] = text[i];
  return field;
}

}  // namespace vellomir
