// MacPaint pictures, wrapped in MacBinary or bare: the main menu's picture import picks the
// file and decodes it into the page. The rows are also decoded in pieces of sizes the input
// chooses, which must give what one piece gives.
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "fuzz_machine.h"
#include "tools/macpaint.h"

using namespace vellomir;

namespace {

constexpr size_t kPieceSizes[] = {1, 2, 3, 73, 128, 512};

void CheckPieces(const uint8_t* packed, size_t size, size_t seed) {
  auto whole = std::make_unique<PageBuffer>();
  MacPaintDecoder wholeDecoder;
  const size_t wholeUsed = DecodeMacPaintRows(packed, size, wholeDecoder, *whole);
  auto pieces = std::make_unique<PageBuffer>();
  MacPaintDecoder piecesDecoder;
  size_t piecesUsed = 0;
  for (size_t turn = seed; piecesUsed < size && !piecesDecoder.Done(); ++turn) {
    const size_t piece = std::min(size - piecesUsed, kPieceSizes[turn % std::size(kPieceSizes)]);
    const size_t used = DecodeMacPaintRows(packed + piecesUsed, piece, piecesDecoder, *pieces);
    if (used > piece || (used < piece && !piecesDecoder.Done())) std::abort();
    piecesUsed += used;
  }
  if (wholeUsed > size || whole->bytes != pieces->bytes || wholeUsed != piecesUsed ||
      wholeDecoder.row != piecesDecoder.row) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzMachine machine;
  machine.PutFile("FUZZ.MAC", data, size);
  machine.Type(
      "@menu \"Load Picture\" Enter Enter Enter");
  machine.RunProgram();
  // The rows of a bare file, of a wrapped one, and the whole input taken for rows.
  for (size_t start : {size_t(kMacPaintHeaderBytes),
                       size_t(kMacBinaryHeaderBytes + kMacPaintHeaderBytes), size_t(0)}) {
    if (start <= size) CheckPieces(data + start, size - start, size);
  }
  return 0;
}
