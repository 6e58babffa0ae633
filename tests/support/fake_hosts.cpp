/*
 * Moves keys from the front of the list into the type-ahead: one for a wait, then, at KeyTaken,
 * the run of typed-ahead keys now in front. started_ lets the first wait push such a run instead,
 * if no key was taken before.
 */
#include "fake_hosts.h"

namespace vellomir::testing {

void ListedKeys::TypeAheadKeys(TypeAhead& typeAhead) {
  while (!keys_.empty() && keys_.front().typedAhead) {
    typeAhead.Push(keys_.front().key);
    keys_.pop_front();
  }
}

void ListedKeys::AwaitKey(TypeAhead& typeAhead, int64_t) {
  if (!started_) {
    started_ = true;
    TypeAheadKeys(typeAhead);
    if (!typeAhead.Empty()) return;
  }
  if (keys_.empty()) throw HostStop{0};
  typeAhead.Push(keys_.front().key);
  keys_.pop_front();
}

void ListedKeys::KeyTaken(TypeAhead& typeAhead) {
  started_ = true;
  TypeAheadKeys(typeAhead);
}

}  // namespace vellomir::testing
