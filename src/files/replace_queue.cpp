/*
 * Finishes replacements on a fixed set of threads: Finish queues one, a thread in Run takes it and
 * records a failure, and Wait closes the queue and joins. mutex_ guards the queue, closing_ and
 * failures_. Nothing may be handed over once Wait has begun, since the threads leave when the
 * queue is empty.
 */
#include "files/replace_queue.h"

#include <algorithm>

namespace vellomir {

ReplaceQueue::ReplaceQueue(size_t threads) : most_(std::max<size_t>(threads, 1)) {
  for (size_t t = 0; t < most_; ++t) threads_.emplace_back([this] { Run(); });
}

ReplaceQueue::~ReplaceQueue() {
  Wait();
}

void ReplaceQueue::Finish(size_t index, PendingReplace pending) {
  std::unique_lock lock(mutex_);
  room_.wait(lock, [this] { return queue_.size() < most_; });
  queue_.emplace_back(index, std::move(pending));
  waiting_.notify_one();
}

std::vector<std::pair<size_t, std::string>> ReplaceQueue::Wait() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  waiting_.notify_all();
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
  return std::move(failures_);
}

void ReplaceQueue::Run() {
  for (;;) {
    std::unique_lock lock(mutex_);
    waiting_.wait(lock, [this] { return closing_ || !queue_.empty(); });
    // Closing alone ends no thread: what is still queued is finished first.
    if (queue_.empty()) return;
    auto [index, pending] = std::move(queue_.front());
    queue_.pop_front();
    room_.notify_one();
    // FinishReplace runs unlocked, or the flushes would go one at a time.
    lock.unlock();
    std::string error;
    if (!FinishReplace(pending, error)) {
      lock.lock();
      failures_.emplace_back(index, error);
    }
  }
}

}  // namespace vellomir
