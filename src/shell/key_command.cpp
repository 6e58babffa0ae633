/*
 * Turns a scan code into its KeyCommand with one lookup in a table built at compile time.
 */
#include <array>

#include "platform/scan_codes.h"
#include "shell/screen.h"

namespace vellomir {

namespace {

// Indexed by scan code; every scan code not named here is KeyCommand::None.
constexpr std::array<KeyCommand, 256> kKeyCommands = [] {
  std::array<KeyCommand, 256> table{};
  table[kScanLeft] = KeyCommand::Left;
  table[kScanRight] = KeyCommand::Right;
  table[kScanUp] = KeyCommand::Up;
  table[kScanDown] = KeyCommand::Down;
  table[kScanHome] = KeyCommand::Home;
  table[kScanPgUp] = KeyCommand::PgUp;
  table[kScanPgDn] = KeyCommand::PgDn;
  table[kScanEnd] = KeyCommand::End;
  // Needs F1 onward to be consecutive both as scan codes and in KeyCommand: i = 2 maps kScanF1 + 2
  // to F3.
  for (int i = 0; i < kFunctionKeyCount; ++i) {
    table[kScanF1 + i] = static_cast<KeyCommand>(static_cast<int>(KeyCommand::F1) + i);
  }
  return table;
}();

}  // namespace

KeyCommand KeyCommandOf(uint8_t scanCode) {
  // An 8-bit index cannot pass the 256 entries, so no range check is needed.
  return kKeyCommands[scanCode];
}

}  // namespace vellomir
