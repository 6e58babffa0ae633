// The main menu's picture import (row 15): a MacPaint picture becomes the page of a new,
// one-page design named after its file.
#pragma once

namespace vellomir {

struct App;

// Picks a file of the load-page extension ("????????.mac"), clears the page and decodes the
// picture into its top-left 576 x 720 dots. A MacBinary-wrapped file gives the title (its
// Macintosh name) and the author (its creator code); a bare MacPaint file, recognised by the
// missing wrapper, is decoded from byte 512 and titled with its file name. The design takes
// the file's name, one page, not from disk. Cancelling, or a file that cannot be opened,
// changes nothing; a file that ends early keeps the rows decoded so far and says the picture
// is incomplete.
void PictureImportCommand(App& app);

}  // namespace vellomir
