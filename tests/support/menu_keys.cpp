/*
 * Turns two row names into a key script, as many "Down " or "Up " words as the signed step count
 * says, then Enter: -2 gives "Up Up Enter" and 0 just "Enter".
 */
#include "menu_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "keys/key_script.h"

namespace vellomir::testing {

std::string MenuKeys(std::string_view to, std::string_view from) {
  const auto toRow = MenuRowNamed(kMenuRowNames, to);
  const auto fromRow = MenuRowNamed(kMenuRowNames, from);
  if (!toRow || !fromRow) {
    ADD_FAILURE() << "no menu row named '" << (toRow ? from : to) << "'";
    return {};
  }
  const int moves = MenuSteps(kMenuRowNames.size(), *fromRow, *toRow);
  std::string keys;
  for (int i = 0; i < std::abs(moves); ++i) keys += moves > 0 ? "Down " : "Up ";
  return keys + "Enter";
}

}  // namespace vellomir::testing
