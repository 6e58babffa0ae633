#include "platform/work_state.h"

#include <algorithm>

namespace vellomir {

namespace {

// FNV-1a: a change of any byte changes the digest but for a chance of one in 2^64, and a
// whole page is digested in well under a millisecond, so saves and closes need not keep a copy.
constexpr uint64_t kDigestBasis = 14695981039346656037ull;
constexpr uint64_t kDigestPrime = 1099511628211ull;

}  // namespace

void WorkState::SetName(std::string_view name) {
  nameLength_ = std::min(name.size(), name_.size());
  std::copy_n(name.begin(), nameLength_, name_.begin());
}

void WorkState::SetPrinted(std::string_view report) {
  printedLength_ = std::min(report.size(), printed_.size());
  std::copy_n(report.begin(), printedLength_, printed_.begin());
  ++printedCount_;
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
  uint64_t digest = kDigestBasis;
  for (size_t i = 0; i < pageBytes_; ++i) digest = (digest ^ page_[i]) * kDigestPrime;
  return digest;
}

}  // namespace vellomir
