// `vellomir font-import FONT --size N -o NAME.CHR`: a font file made from a font FreeType
// reads, without the window or the program.
#pragma once

#include <string>

namespace vellomir {

constexpr char kFontImportCommand[] = "font-import";

// The words after "font-import"; returns the exit status: 0 made, 1 the output could not be
// written, 2 a bad command line, a file that is no font, a font without the codes 32..126, a
// size the font does not have or a cell larger than 40 x 40, or an output that is the input
// itself.
int RunFontImport(int argc, const char* const* argv);

// The lines of --help about it.
std::string FontImportUsage();

}  // namespace vellomir
