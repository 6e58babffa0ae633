/*
 * Answers questions about paper from one table, kPapers, searched by value or by name. SystemPaper
 * tries libpaper, then the locale, then settles for letter. A new Paper value needs a row in the
 * table, or FactsOf gives it letter's facts.
 */
#include "printers/paper.h"
#include "printers/print_system.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>

namespace vellomir {
namespace {

struct PaperFacts {
  Paper paper;
  const char* name;
  double widthPoints;
  double heightPoints;
  const char* media;
  int widthMillimetres;  // as the locale gives it
  int heightMillimetres;
};

constexpr double kPointsPerMillimetre = 72 / 25.4;
// Letter must stay first, as FactsOf falls back on that row. Fanfold's zero millimetres keep a
// locale's 216 x 279 from matching it instead of Letter.
constexpr PaperFacts kPapers[] = {
    {Paper::Letter, "letter", 612, 792, "na_letter_8.5x11in", 216, 279},
    {Paper::A4, "a4", 210 * kPointsPerMillimetre, 297 * kPointsPerMillimetre,
     "iso_a4_210x297mm", 210, 297},
    {Paper::Fanfold, "fanfold", 612, 792, "na_letter_8.5x11in", 0, 0},
};

const PaperFacts& FactsOf(Paper paper) {
  for (const PaperFacts& facts : kPapers) {
    if (facts.paper == paper) return facts;
  }
  return kPapers[0];
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// The C locale has a paper size too (A4), but it says nothing about where the user is.
bool LocaleNamed() {
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset, and the first one with a value decides: LC_ALL=C gives
    // false even when LANG is de_DE.UTF-8.
    if (!value || !*value) continue;
    const std::string_view name = value;
    return name != "C" && name != "POSIX" && !name.starts_with("C.");
  }
  return false;
}

bool LocalePaper(Paper& paper) {
  if (!LocaleNamed()) return false;
  // The empty name takes the locale from the environment. The result is null when that locale is
  // not installed, and paper is then left untouched.
  const locale_t locale = newlocale(LC_PAPER_MASK, "", locale_t(nullptr));
  if (locale == locale_t(nullptr)) return false;
  // glibc answers these two with the number itself in place of a string.
  const auto width = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
  const auto height = int(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
  freelocale(locale);
  // Set first for sizes not in the table: 148 x 210 matches no row, so the answer is Letter and
  // still true.
  paper = Paper::Letter;
  for (const PaperFacts& facts : kPapers) {
    if (facts.widthMillimetres == width && facts.heightMillimetres == height) paper = facts.paper;
  }
  return true;
}

}  // namespace

bool ParsePaper(std::string_view name, Paper& paper) {
  for (const PaperFacts& facts : kPapers) {
    if (SameName(name, facts.name)) {
      paper = facts.paper;
      return true;
    }
  }
  return false;
}

const char* PaperName(Paper paper) {
  return FactsOf(paper).name;
}

Paper SystemPaper() {
  Paper paper = Paper::Letter;
  if (LibpaperPaper(paper) || LocalePaper(paper)) return paper;
  // Returns Letter itself, so whatever a failed lookup left in paper does not matter.
  return Paper::Letter;
}

double PaperWidthPoints(Paper paper) {
  return FactsOf(paper).widthPoints;
}

double PaperHeightPoints(Paper paper) {
  return FactsOf(paper).heightPoints;
}

const char* PaperMedia(Paper paper) {
  return FactsOf(paper).media;
}

}  // namespace vellomir
