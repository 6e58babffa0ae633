/*
 * Checks a design's name and copies it into the design and the first eight characters of every
 * page file name, leaving their endings.
 */
#include "design/design_name.h"

#include <algorithm>
#include <string_view>

#include "platform/platform.h"

namespace vellomir {

bool IsValidDesignName(const DesignName& name) {
  return IsDosBaseName(std::string_view(name.data(), name.size()));
}

void GiveDesignName(DesignState& design, const DesignName& name) {
  design.designName = name;
  for (auto& fileName : design.pageFileNames) std::copy(name.begin(), name.end(), fileName.begin());
}

}  // namespace vellomir
