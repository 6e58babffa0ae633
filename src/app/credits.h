// The credit lines shown under the title drawing at start-up: five lines at text rows 16 to
// 20, each written from column 11. They are '$'-terminated for the platform's string output,
// at most 69 characters long (so each ends by column 79) and centred on column 40.
#pragma once

namespace vellomir {

constexpr int kCreditFirstRow = 16;
constexpr int kCreditColumn = 11;
constexpr int kCreditLineCount = 5;
constexpr int kCreditMaxCharacters = 69;

constexpr const char* kCreditLines[kCreditLineCount] = {
    "      Designed and written by the VELLOMIR developers$",
    "                   Release version  2.00$",
    "          Copyright (c) 2026 The Vellomir Project$",
    "  The Vellomir Project, 7 Inkwell Lane, Quillbury QX1 0ZZ$",
    "                  Telephone (555) 555-0142$",
};

}  // namespace vellomir
