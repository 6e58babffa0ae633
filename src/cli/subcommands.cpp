/*
 * Holds the table of subcommands; the array is static, so the returned span stays valid after the
 * call.
 */
#include "cli/convert_command.h"
#include "cli/font_import_command.h"
#include "cli/print_subcommand.h"
#include "cli/subcommand.h"

namespace vellomir {

std::span<const Subcommand* const> Subcommands() {
  static constexpr const Subcommand* kSubcommands[] = {&kPrintSubcommand, &kConvertSubcommand,
                                                       &kFontImportSubcommand};
  return kSubcommands;
}

}  // namespace vellomir
