// The paper a printed sheet is put on when it goes to a PDF or a print queue: letter and A4
// cut sheets, and fanfold, the dot-matrix printer's continuous paper, 8.5 x 11 inches.
// A print longer than a sheet continues on the next at the printer's form length.
#pragma once

#include <cstdint>
#include <string_view>

namespace vellomir {

enum class Paper : uint8_t { Letter, A4, Fanfold };

// "letter", "a4" or "fanfold", in any case. False when `name` is none of them.
bool ParsePaper(std::string_view name, Paper& paper);
const char* PaperName(Paper paper);

// The system's paper: libpaper's (PAPERSIZE, PAPERCONF or /etc/papersize, as paperconf
// reports it), else the LC_PAPER locale's when a locale other than C is set, else letter. A
// size that is neither letter nor A4 counts as letter.
Paper SystemPaper();

// In PDF points, 1/72 inch: letter and fanfold 612 x 792, A4 595.28 x 841.89.
double PaperWidthPoints(Paper paper);
double PaperHeightPoints(Paper paper);

// The paper's name as a print system's media ("na_letter_8.5x11in", "iso_a4_210x297mm").
const char* PaperMedia(Paper paper);

}  // namespace vellomir
