// The page files of a design: "name    .pg1" to ".pg9", one per page. Each holds the 25
// bytes of the author and the 60 of the title exactly as held, then the page's run-length
// code (page_code.h) to the end of the file. A blank page is a file of 91 bytes.
#pragma once

#include <cstdint>

namespace vellomir {

struct App;

constexpr int kPageHeaderBytes = 85;  // author and title

// Reads the file of page currentPage into the author, the title and the page buffer, resets
// the view (without refreshing it), marks the design as read from disk and shows the author,
// title and page digits. A file that cannot be opened changes nothing. A short file replaces
// what it holds and leaves the rest; code past the end of the page is ignored.
void LoadPage(App& app);

enum class PageSave : uint8_t { Saved, DiskRefused };

// Writes the file of page currentPage. The file on the disk is replaced only when every byte
// was written; a name that is not a DOS base name, a failed create or a short write gives
// DiskRefused and leaves the earlier file as it was.
PageSave SavePage(App& app);

}  // namespace vellomir
