#include "platform/work_state.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace vellomir {

namespace {

// The page is digested a word at a time in four lanes the processor runs side by side, each
// word multiplied into its lane and the lane turned, so that a change of any bits changes the
// digest but for a chance of about one in 2^64; a whole page takes a few microseconds, so
// saves and closes need not keep a copy. (The constants are the odd multipliers of xxHash.)
constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr size_t kLanes = 4;
constexpr size_t kWordBytes = sizeof(uint64_t);
constexpr size_t kStripeBytes = kLanes * kWordBytes;

uint64_t Word(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, kWordBytes);
  return word;
}

uint64_t Mixed(uint64_t lane, uint64_t word) {
  return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

uint64_t Digest(const uint8_t* bytes, size_t count) {
  std::array<uint64_t, kLanes> lanes = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  size_t at = 0;
  for (; at + kStripeBytes <= count; at += kStripeBytes) {
    for (size_t lane = 0; lane < kLanes; ++lane) {
      lanes[lane] = Mixed(lanes[lane], Word(bytes + at + lane * kWordBytes));
    }
  }
  uint64_t digest = count;
  for (size_t lane = 0; lane < kLanes; ++lane) {
    digest = (digest ^ Mixed(0, lanes[lane])) * kPrime1 + kPrime3;
  }
  for (; at < count; ++at) digest = std::rotl(digest ^ (bytes[at] * kPrime3), 11) * kPrime1;
  digest ^= digest >> 33;
  return digest * kPrime2;
}

}  // namespace

void WorkState::SetName(std::string_view name) {
  nameLength_ = std::min(name.size(), name_.size());
  std::copy_n(name.begin(), nameLength_, name_.begin());
}

void WorkState::SetNote(std::string_view note) {
  noteLength_ = std::min(note.size(), note_.size());
  std::copy_n(note.begin(), noteLength_, note_.begin());
  ++noteCount_;
}

void WorkState::WatchPage(const uint8_t* bytes, size_t count) {
  page_ = bytes;
  pageBytes_ = count;
  MarkPageSaved();
}

void WorkState::MarkPageSaved() {
  savedDigest_ = PageDigest();
}

bool WorkState::PageModified() const {
  return page_ != nullptr && PageDigest() != savedDigest_;
}

uint64_t WorkState::PageDigest() const {
  return Digest(page_, pageBytes_);
}

}  // namespace vellomir
