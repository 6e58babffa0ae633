#include "design/design_name.h"

#include <algorithm>
#include <string_view>

namespace vellomir {
namespace {

// Printable ASCII but the blank and the characters DOS keeps for paths, wildcards and
// devices.
bool IsDosNameCharacter(char c) {
  constexpr std::string_view kReserved = "\"*+,./:;<=>?[\\]|";
  return c > ' ' && c < 0x7F && kReserved.find(c) == std::string_view::npos;
}

}  // namespace

bool IsDosBaseName(const DesignName& name) {
  const auto end = std::find(name.begin(), name.end(), ' ');
  return end != name.begin() && std::all_of(name.begin(), end, IsDosNameCharacter) &&
         std::all_of(end, name.end(), [](char c) { return c == ' '; });
}

void GiveDesignName(DesignState& design, const DesignName& name) {
  design.designName = name;
  for (auto& fileName : design.pageFileNames) std::copy(name.begin(), name.end(), fileName.begin());
}

}  // namespace vellomir
