// The fixed areas of the main screen that every command shares, in screen terms: byte
// columns 0..79, lines 0..199, text rows 0..24 of 8 lines.
#pragma once

namespace vellomir {

// The view window: the visible part of the page, 62 bytes (496 dots) by 128 lines.
constexpr int kViewLeftColumn = 17;
constexpr int kViewRightColumn = 78;
constexpr int kViewTopLine = 16;
constexpr int kViewBottomLine = 143;
constexpr int kViewWidthBytes = 62;
constexpr int kViewHeightLines = 128;
constexpr int kViewImageBytes = kViewWidthBytes * kViewHeightLines;  // 7,936
constexpr int kViewLeftDot = kViewLeftColumn * 8;                    // 136

// The rulers: the horizontal one above the view, the vertical one (2 bytes) beside it.
constexpr int kHorizontalRulerTopLine = 4;
constexpr int kHorizontalRulerLines = 11;
constexpr int kVerticalRulerColumn = 15;

// The main menu: one command per text row, the highlight bar over byte columns 1..12.
constexpr int kMenuFirstRow = 2;
constexpr int kMenuLastRow = 17;  // the exit
constexpr int kMenuBarColumn = 1;
constexpr int kMenuBarWidthBytes = 12;

// The prompt rows, written from column 18, every text padded to 61 characters.
constexpr int kPromptRow1 = 19;
constexpr int kPromptRow2 = 20;
constexpr int kPromptRow3 = 21;
constexpr int kPromptColumn = 18;
constexpr int kPromptWidth = 61;

// The status rows with the design's name, author, title and page digits.
constexpr int kStatusRow1 = 23;
constexpr int kStatusRow2 = 24;
constexpr int kDesignNameColumn = 9;    // row 23
constexpr int kAuthorColumn = 35;       // row 23
constexpr int kCurrentPageColumn = 70;  // row 23
constexpr int kLastPageColumn = 75;     // row 23
constexpr int kTitleColumn = 8;         // row 24

}  // namespace vellomir
