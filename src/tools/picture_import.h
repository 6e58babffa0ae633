// The main menu's picture import (row 15): a MacPaint picture becomes the page of a new,
// one-page design named after its file.
#pragma once

#include <cstdint>

namespace vellomir {

struct App;

enum class PictureRead : uint8_t { Whole, EndedEarly, NotOpened };

// The import once the file is chosen, without prompts: opens `fileName` ("DOG     .mac"),
// clears the page, resets the view (without refreshing it), decodes the picture and names the
// design after the first 8 characters of `fileName`. NotOpened changes nothing; EndedEarly
// keeps the rows decoded.
PictureRead ImportPicture(App& app, const char* fileName);

// The import of `fileName` as the command makes it once the file is chosen: the design, its
// status rows and the view shown afresh, and a file that could not be opened or ended early
// explained on the prompt rows, waiting for a key. Null: nothing chosen, the view redrawn.
void ImportPictureShown(App& app, const char* fileName);

// Picks a file of the load-page extension ("????????.mac"), clears the page and decodes the
// picture into its top-left 576 x 720 dots. A bare MacPaint file (one that begins with a
// MacPaint version) is decoded from byte 512 and titled with its file name; any other is
// taken for a MacBinary-wrapped one, of any type, decoded from byte 640 and giving the title
// (its Macintosh name) and the author (its creator code). The design takes
// the file's name, one page, not from disk. Cancelling, or a file that cannot be opened,
// changes nothing; a file that ends early keeps the rows decoded so far and says the picture
// is incomplete.
void PictureImportCommand(App& app);

}  // namespace vellomir
