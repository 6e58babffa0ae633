/*
 * Checks a file named on the command line and splits it into an absolute folder and a name. The
 * tests run from existence to name form to kind, so the message gives the first reason that
 * applies.
 */
#include "cli/start_file.h"

#include <filesystem>

#include "app/start_file.h"
#include "cli/host_path.h"
#include "platform/platform.h"

namespace vellomir {
namespace {

namespace fs = std::filesystem;

constexpr char kKinds[] =
    "is no design page (.pg1 ... .pg9), template (.sym), font (.chr) or MacPaint picture "
    "(.mac, .pnt)";

bool IsPictureExtension(const fs::path& extension) {
  std::string lower = extension.string();
  // Lowers ASCII letters only, whatever the locale.
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  return lower == ".mac" || lower == ".pnt";
}

}  // namespace

bool FindStartFile(const std::string& given, StartFile& file, std::string& error) {
  const fs::path path(FindHostPath(given));
  std::error_code code;
  if (!fs::is_regular_file(path, code)) {
    error = given + (fs::exists(path, code) ? ": not a file" : ": no such file");
    return false;
  }
  const std::string name = path.filename().string();
  if (!IsDosFileName(name)) {
    error = given + ": the program sees only DOS 8.3 names (such as PARTY.PG1); rename it";
    return false;
  }
  // The kind Picture alone is not enough: the extension must also be .mac or .pnt.
  if (StartFileKindOf(name) == StartFileKind::Picture && !IsPictureExtension(path.extension())) {
    error = given + ": " + kKinds;
    return false;
  }
  const fs::path folder = fs::absolute(path, code).parent_path();
  if (code) {
    error = given + ": " + code.message();
    return false;
  }
  // Written only after every check, so a refused file leaves it untouched.
  file = {folder.lexically_normal().string(), name};
  return true;
}

}  // namespace vellomir
