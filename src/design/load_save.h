// The page files of a design: "name    .pg1" to ".pg9", one per page, loaded into the page
// buffer and saved from it (page/page_file.h is their format).
#pragma once

#include <cstdint>

namespace vellomir {

struct App;

// Reads the file of page currentPage into the author, the title and the page buffer, resets
// the view (without refreshing it), marks the design as read from disk and shows the author,
// title and page digits. A file that cannot be opened changes nothing; one that ReadPageFile
// refuses changes nothing either and says so on the prompt rows, waiting for a key.
void LoadPage(App& app);

enum class PageSave : uint8_t { Saved, DiskRefused };

// Writes the file of page currentPage. The file on the disk is replaced only when every byte
// was written; a name that is not a DOS base name, a failed create or a short write gives
// DiskRefused and leaves the earlier file as it was.
PageSave SavePage(App& app);

}  // namespace vellomir
