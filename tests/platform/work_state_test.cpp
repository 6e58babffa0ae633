// The page digest behind "page modified": any change of the watched bytes reads as modified,
// the bytes put back read as saved, over pages of a whole number of stripes and with a tail.
#include "platform/work_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vellomir {
namespace {

constexpr size_t kPageBytes = 130'560;  // 960 x 1,088 dots
constexpr size_t kStripeBytes = 32;     // four lanes of eight bytes

std::vector<uint8_t> PatternedPage(size_t bytes) {
  std::vector<uint8_t> page(bytes);
  for (size_t i = 0; i < bytes; ++i) page[i] = uint8_t(i * 37 + (i >> 8));
  return page;
}

TEST(WorkState, EveryChangeOfTheWatchedPageReadsAsModifiedUntilPutBack) {
  for (size_t bytes : {kPageBytes, kPageBytes + 5, size_t{3}, size_t{0}}) {
    SCOPED_TRACE(bytes);
    std::vector<uint8_t> page = PatternedPage(bytes);
    WorkState work;
    work.WatchPage(page.data(), page.size());
    EXPECT_FALSE(work.PageModified());
    // Every bit of the first and the last two stripes, and of the tail.
    std::vector<size_t> changed;
    for (size_t i = 0; i < bytes && i < 2 * kStripeBytes; ++i) changed.push_back(i);
    for (size_t i = bytes >= 2 * kStripeBytes ? bytes - 2 * kStripeBytes : bytes; i < bytes; ++i)
      changed.push_back(i);
    for (size_t at : changed) {
      for (int bit = 0; bit < 8; ++bit) {
        page[at] ^= uint8_t(1 << bit);
        EXPECT_TRUE(work.PageModified()) << "byte " << at << " bit " << bit;
        page[at] ^= uint8_t(1 << bit);
      }
    }
    EXPECT_FALSE(work.PageModified());
  }
}

TEST(WorkState, ChangesThatWouldCancelInASimplerDigestStillRead) {
  std::vector<uint8_t> page = PatternedPage(kPageBytes);
  WorkState work;
  work.WatchPage(page.data(), page.size());
  const struct {
    const char* what;
    size_t first, second;
    uint8_t bits;
  } kPairs[] = {
      {"the top bit of two words of one lane", 7, 7 + kStripeBytes, 0x80},
      {"the top bit of two words of one lane, far apart", 39, kPageBytes - 1, 0x80},
      {"one byte to the next word of its lane", 100, 100 + kStripeBytes, 0x01},
      {"the same bit in each lane's word", 0, 8, 0x10},
      {"two bytes of one word inverted", 200, 201, 0xFF},
  };
  for (const auto& c : kPairs) {
    SCOPED_TRACE(c.what);
    page[c.first] ^= c.bits;
    page[c.second] ^= c.bits;
    EXPECT_TRUE(work.PageModified());
    page[c.first] ^= c.bits;
    page[c.second] ^= c.bits;
    EXPECT_FALSE(work.PageModified());
  }
  // A page saved as it is now counts as unmodified from there.
  page[5000] = 0xAA;
  work.MarkPageSaved();
  EXPECT_FALSE(work.PageModified());
}

TEST(WorkState, NoWatchedPageIsNeverModified) {
  WorkState work;
  EXPECT_FALSE(work.PageModified());
  EXPECT_EQ(work.Page(), nullptr);
}

}  // namespace
}  // namespace vellomir
