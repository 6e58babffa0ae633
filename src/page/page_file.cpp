/*
 * Converts between a page file held in memory and its author, title and page. Reading walks the
 * code once to measure it and decodes it only if it fills the page, so nothing is stored before
 * the last check has passed.
 */
#include "page/page_file.h"

#include <algorithm>

#include "page/page_code.h"

namespace vellomir {
namespace {

// Whether `code` reaches the page's last byte, walked record by record without storing.
bool CodeFillsPage(const uint8_t* code, size_t codeBytes) {
  size_t at = 0;
  int64_t pageBytesCoded = 0;
  while (pageBytesCoded < kPageBytes) {
    if (at == codeBytes) return false;
    if (code[at] != 0) {
      ++pageBytesCoded;
      ++at;
      continue;
    }
    // The offset never passes codeBytes, so this subtraction cannot wrap.
    if (codeBytes - at < size_t(kRunRecordBytes)) return false;
    const int count = code[at + 1] | code[at + 2] << 8;
    // The sum may overshoot: two records of count 0 make 131,072, which still fills the page, as
    // decoding cuts the last run short.
    pageBytesCoded += count == 0 ? kPageCodeStretchBytes : count;
    at += kRunRecordBytes;
  }
  return true;
}

}  // namespace

const char* PageFileFaultText(PageFileFault fault) {
  switch (fault) {
    case PageFileFault::None:
      return "";
    case PageFileFault::ShorterThanHeader:
      return "not a page file (shorter than its 85-byte header)";
    case PageFileFault::CodeEndsEarly:
      return "the page file ends before the page does";
  }
  return "";
}

PageFileFault ReadPageFile(const uint8_t* bytes, size_t sizeBytes, AuthorField& author,
                           TitleField& title, PageBuffer& page) {
  if (sizeBytes < size_t(kPageHeaderBytes)) return PageFileFault::ShorterThanHeader;
  const uint8_t* code = bytes + kPageHeaderBytes;
  const size_t codeBytes = sizeBytes - kPageHeaderBytes;
  if (!CodeFillsPage(code, codeBytes)) return PageFileFault::CodeEndsEarly;
  std::copy_n(bytes, kAuthorChars, author.begin());
  std::copy_n(bytes + kAuthorChars, kTitleChars, title.begin());
  PageDecoder decoder;
  // One call is enough: the code is all in one piece and reaches the last byte, so nothing of the
  // old page remains.
  DecodePage(code, codeBytes, decoder, page);
  return PageFileFault::None;
}

size_t WritePageFile(const AuthorField& author, const TitleField& title, const PageBuffer& page,
                     uint8_t* file) {
  std::copy(author.begin(), author.end(), file);
  std::copy(title.begin(), title.end(), file + kAuthorChars);
  size_t used = kPageHeaderBytes;
  // The loop ends because the room, 391,680 bytes after the header, exceeds the longest code,
  // 261,122; with too little room EncodePage could return 0 forever.
  PageEncoder encoder;
  while (!encoder.Done()) used += EncodePage(page, encoder, file + used, kPageFileMostBytes - used);
  return used;
}

}  // namespace vellomir
