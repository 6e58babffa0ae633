// The design's values on the status rows, beside the labels of the main screen picture. Each
// field is written at its full width so that a new value covers the old one.
#pragma once

namespace vellomir {

struct App;

void ShowDesignName(App& app);  // row 23, column 9: 8 characters
void ShowAuthor(App& app);      // row 23, column 35: 25 characters
void ShowTitle(App& app);       // row 24, column 8: 60 characters
// Row 23: the current page number at column 70 and the number of pages at column 75.
void ShowPageDigits(App& app);

}  // namespace vellomir
