// `vellomir font-import FONT --size N -o NAME.CHR`: a font file made from a font FreeType
// reads, without the window or the program.
#pragma once

#include "cli/subcommand.h"

namespace vellomir {

// `argv[0]` is the word "font-import"; returns the exit status: 0 made, 1 the output could not
// be written, 2 a bad command line, a file that is no font, a font without the codes 32..126, a
// size the font does not have or a cell larger than 40 x 40, or an output that is the input
// itself.
int RunFontImport(int argc, const char* const* argv);

inline constexpr Subcommand kFontImportSubcommand{
    "font-import", "FONT --size N [--wide] -o NAME.CHR",
    "make a font file from a TrueType, OpenType, BDF or PCF font\n"
    "rendered at N lines (1..40); 'font-import --help' says more",
    RunFontImport};

}  // namespace vellomir
