// `vellomir FILE`: the file to open at the start, checked before the program runs, so that a
// file the program could not see or would not know is refused on the command line.
#pragma once

#include <string>

namespace vellomir {

struct StartFile {
  std::string folder;  // absolute: drive C:
  std::string name;    // the file's name in it, as the drive shows it ("party.pg1")
};

// Finds `given` (in another case too, as host_path.h does) and checks that it is a file whose
// name is a DOS 8.3 name and whose extension names a design page (.pg1 to .pg9), a template
// (.sym), a font (.chr) or a MacPaint picture (.mac, .pnt). False with `error` saying why.
bool FindStartFile(const std::string& given, StartFile& file, std::string& error);

}  // namespace vellomir
