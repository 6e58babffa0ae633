// Clipping a run of bytes or lines against the area that holds them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vellomir {

// The part of [start, start + length) inside [0, limit): it begins `skip` places after start
// and is `count` long (count 0: nothing inside). Start -2, length 5, limit 2 gives skip 2,
// count 2. Any int arguments are safe; a negative length is empty.
struct ClippedSpan {
  int skip = 0;
  int count = 0;
};

constexpr ClippedSpan ClipSpan(int start, int length, int limit) {
  const int64_t first = std::max<int64_t>(start, 0);
  const int64_t last = std::min<int64_t>(int64_t{start} + length, limit);
  if (first >= last) return {};
  return {static_cast<int>(first - start), static_cast<int>(last - first)};
}

}  // namespace vellomir
