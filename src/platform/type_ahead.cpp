/*
 * A ring of waiting keys: when full it refuses the new key, when empty it yields Key{}.
 */
#include "platform/host_interfaces.h"

namespace vellomir {

bool TypeAhead::Push(Key key) {
  if (count_ == kCapacity) return false;
  keys_[(head_ + count_) % kCapacity] = key;
  ++count_;
  return true;
}

Key TypeAhead::Pop() {
  if (count_ == 0) return Key{};
  Key key = keys_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return key;
}

}  // namespace vellomir
