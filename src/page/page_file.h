// A page file: the 25 bytes of the author and the 60 of the title exactly as held, then the
// page's run-length code (page_code.h) to the end of the file. A blank page is a file of 91
// bytes. The one reader and the one writer, for the load and the save, vellomir print,
// convert and the web page.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "page/page_buffer.h"

namespace vellomir {

constexpr int kAuthorChars = 25;
constexpr int kTitleChars = 60;
constexpr int kPageHeaderBytes = kAuthorChars + kTitleChars;  // 85
// The most of a page file that can matter: the header, then code in which every 3 bytes store
// at least one page byte, so the page is full before any more is read. It holds the longest
// code the writer makes as well.
constexpr size_t kPageFileMostBytes = kPageHeaderBytes + 3 * size_t(kPageBytes);

using AuthorField = std::array<char, kAuthorChars>;
using TitleField = std::array<char, kTitleChars>;

// Why a page file is refused. Every reader of page files goes through ReadPageFile, so all
// refuse the same files for the same reason.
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
PageFileFault ReadPageFile(const uint8_t* bytes, size_t sizeBytes, AuthorField& author,
                           TitleField& title, PageBuffer& page);

// Writes the page file of `page` under its header into `file`, which holds at least
// kPageFileMostBytes; returns the bytes used.
size_t WritePageFile(const AuthorField& author, const TitleField& title, const PageBuffer& page,
                     uint8_t* file);

}  // namespace vellomir
