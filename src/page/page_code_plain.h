// The page code written byte by byte: the coder for machines without SSE2, and the yardstick
// the wide coder of page_code.cpp is checked and timed against. Same contract as EncodePage
// and DecodePage, byte for byte.
#pragma once

#include "page/page_code.h"

namespace vellomir {

size_t EncodePagePlain(const PageBuffer& page, PageEncoder& encoder, uint8_t* out,
                       size_t capacityBytes);
void DecodePagePlain(const uint8_t* code, size_t codeBytes, PageDecoder& decoder, PageBuffer& page);

}  // namespace vellomir
