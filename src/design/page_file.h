// The page files of a design: "name    .pg1" to ".pg9", one per page. Each holds the 25
// bytes of the author and the 60 of the title exactly as held, then the page's run-length
// code (page_code.h) to the end of the file. A blank page is a file of 91 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "design/design_state.h"
#include "page/page_buffer.h"

namespace vellomir {

struct App;

constexpr int kPageHeaderBytes = kAuthorChars + kTitleChars;  // 85

// Why a page file is refused. Every reader of page files (the load, vellomir print, convert,
// the web page) goes through ReadPageFile, so all refuse the same files for the same reason.
enum class PageFileFault : uint8_t {
  None,
  ShorterThanHeader,  // fewer than 85 bytes: no whole author and title
  CodeEndsEarly,      // the code stops (or cuts a run record) before the page's last byte
};

// What the refusal says, for a message: "the page file ends before the page does".
const char* PageFileFaultText(PageFileFault fault);

// Reads the `sizeBytes` bytes of a page file into `author`, `title` and `page`; code past
// the page's end is ignored, as the writer never makes it. A refused file changes none of
// them. For example 85 bytes of header, then 0,00h,00h and 0,00h,FEh: a blank page, read;
// the header alone: CodeEndsEarly.
PageFileFault ReadPageFile(const uint8_t* bytes, size_t sizeBytes,
                           std::array<char, kAuthorChars>& author,
                           std::array<char, kTitleChars>& title, PageBuffer& page);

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
