// Page files: the load command picks the file and reads it through the file layer piece by
// piece, and the converters read the same bytes at once. Where the converters take the file
// (its code reaches the page's end), both must give the same page, and the page written
// again must read back unchanged. The code is also decoded in pieces of sizes the input
// chooses, which must give what one piece gives, and the input's bytes as a page must come
// back through the encoder run with small and varying room.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/app.h"
#include "convert/design_pictures.h"
#include "design/design_commands.h"
#include "page/page_code.h"
#include "fuzz_machine.h"

using namespace vellomir;

namespace {

constexpr size_t kPieceSizes[] = {1, 2, 3, 7, 64, 4096};

void CheckPieces(const uint8_t* code, size_t size, size_t seed) {
  auto whole = std::make_unique<PageBuffer>();
  PageDecoder wholeDecoder;
  DecodePage(code, size, wholeDecoder, *whole);
  auto pieces = std::make_unique<PageBuffer>();
  PageDecoder piecesDecoder;
  for (size_t at = 0, turn = seed; at < size; ++turn) {
    const size_t piece = std::min(size - at, kPieceSizes[turn % std::size(kPieceSizes)]);
    DecodePage(code + at, piece, piecesDecoder, *pieces);
    at += piece;
  }
  if (whole->bytes != pieces->bytes || wholeDecoder.position != piecesDecoder.position) {
    std::abort();
  }
}

void CheckRoundTrip(const uint8_t* data, size_t size) {
  auto page = std::make_unique<PageBuffer>();
  // The bytes twice, at the page's start and across the stretches' border.
  const size_t count = std::min(size, size_t(kPageCodeStretchBytes));
  std::copy_n(data, count, page->bytes.begin());
  std::copy_n(data, count, page->bytes.begin() + (kPageCodeStretchBytes - count / 2));
  // Room for the longest code and one more call's worth, so every call gets what it asks.
  std::vector<uint8_t> code(kPageCodeMaxBytes + kPageCodeMinChunkBytes + 256);
  PageEncoder encoder;
  size_t used = 0;
  for (size_t turn = 0; !encoder.Done(); ++turn) {
    const size_t room = kPageCodeMinChunkBytes + (size > 0 ? data[turn % size] : 0);
    const size_t written = EncodePage(*page, encoder, code.data() + used, room);
    if (written == 0 && !encoder.Done()) std::abort();  // no progress
    used += written;
  }
  auto decoded = std::make_unique<PageBuffer>();
  PageDecoder decoder;
  DecodePage(code.data(), used, decoder, *decoded);
  if (!decoder.PageFull() || decoded->bytes != page->bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzMachine machine;
  machine.PutFile("FUZZ.PG1", data, size);
  machine.PutFile("FUZZ.PG2", data, size);
  machine.Type("Enter");  // the first design listed
  machine.RunStarted([](App& app) { LoadDesignCommand(app); });

  CheckPieces(data, size, size);
  CheckRoundTrip(data, size);

  const std::vector<uint8_t> file(data, data + size);
  Picture picture;
  std::string error;
  if (!DecodePageFile(file, picture, error)) return 0;
  if (picture.bitmap.bits.size() != machine.app().page.bytes.size() ||
      !std::equal(picture.bitmap.bits.begin(), picture.bitmap.bits.end(),
                  machine.app().page.bytes.begin())) {
    std::abort();  // the program and the converters read the file differently
  }
  Picture again;
  if (!DecodePageFile(EncodePageFile(picture), again, error) ||
      again.bitmap.bits != picture.bitmap.bits || again.title != picture.title ||
      again.author != picture.author) {
    std::abort();
  }
  return 0;
}
