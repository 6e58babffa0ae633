#include "keys/title_skip.h"

namespace vellomir {
namespace {

constexpr uint8_t kEscapeCharacter = 27;
constexpr uint8_t kSpaceCharacter = ' ';

}  // namespace

bool TitleSkip::TakesKey(Key key) {
  if (!startingUp_ || (key.character != kEscapeCharacter && key.character != kSpaceCharacter)) {
    return false;
  }
  skipping_ = true;
  return true;
}

void TitleSkip::StartUpEnded() {
  startingUp_ = false;
  skipping_ = false;
}

int64_t TitleSkip::RealPartOf(int64_t micros) {
  if (!skipping_) return micros;
  if (micros > 0) skippedMicros_ += micros;
  return 0;
}

}  // namespace vellomir
