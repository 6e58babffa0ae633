// The program's own bitmaps as pictures: page files (960 x 1,088 with author and title) and
// MacPaint documents (576 x 720, MacBinary-wrapped or bare).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dots/picture.h"
#include "page/page_buffer.h"

namespace vellomir {

// A page file: the header's author and title (trailing blanks dropped) and the page, read by
// the program's own ReadPageFile (design/page_file.h); a file it refuses is refused here with
// `error` set to its reason.
bool DecodePageFile(const std::vector<uint8_t>& file, Picture& picture, std::string& error);
// The same through `page`, a page every byte of which it writes: a worker keeps one.
bool DecodePageFile(const std::vector<uint8_t>& file, Picture& picture, PageBuffer& page,
                    std::string& error);
// The picture's top-left 960 x 1,088 dots (a smaller one on a blank page), with author and
// title cut to 25 and 60 characters, in the code the program writes.
std::vector<uint8_t> EncodePageFile(const Picture& picture);

// A MacPaint document, read as the picture import reads it: a bare one (IsBareMacPaint),
// decoded from byte 512, is titled `bareTitle`; any other is taken for a MacBinary-wrapped
// one, decoded from byte 640, with the title and the author from its MacBinary header. A
// file that ends before its 720th row is refused with `error` set.
bool DecodeMacPaintFile(const std::vector<uint8_t>& file, std::string_view bareTitle,
                        Picture& picture, std::string& error);
bool DecodeMacPaintFile(const std::vector<uint8_t>& file, std::string_view bareTitle,
                        Picture& picture, PageBuffer& page, std::string& error);
// A MacBinary-wrapped MacPaint document of the picture's top-left 576 x 720 dots, named
// `name` (cut to the 31 characters a Macintosh name holds).
std::vector<uint8_t> EncodeMacPaintFile(const Picture& picture, std::string_view name);

}  // namespace vellomir
