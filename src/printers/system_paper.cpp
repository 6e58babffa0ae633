/*
 * Asks libpaper for the configured paper's name and settles on Letter when ParsePaper does not
 * accept that name.
 */
#include <paper.h>

#include <cstdlib>
#include <string>

#include "printers/print_system.h"

namespace vellomir {

bool LibpaperPaper(Paper& paper) {
  paperinit();
  const char* name = systempapername();
  paperdone();
  if (!name) return false;
  const std::string configured = name;
  std::free(const_cast<char*>(name));
  if (!ParsePaper(configured, paper)) paper = Paper::Letter;
  return true;
}

}  // namespace vellomir
