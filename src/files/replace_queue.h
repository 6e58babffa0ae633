// The second halves of many ReplaceFile calls (FinishReplace: the fsync and the rename), on
// threads of their own. Each of those waits on the disk, not on a processor, so a worker
// that hands its outputs over goes on to its next file meanwhile, and the flushes of many
// outputs overlap.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "files/replace_file.h"

namespace vellomir {

class ReplaceQueue {
 public:
  explicit ReplaceQueue(size_t threads);
  ~ReplaceQueue();
  ReplaceQueue(const ReplaceQueue&) = delete;
  ReplaceQueue& operator=(const ReplaceQueue&) = delete;

  // Hands a started replacement over; `index` names it among the failures. Waits while as
  // many are waiting as there are threads, so no more files are open than that.
  void Finish(size_t index, PendingReplace pending);
  // Waits until every one handed over is finished; the ones that failed, with the reason.
  std::vector<std::pair<size_t, std::string>> Wait();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable waiting_;  // for the threads: work, or the end
  std::condition_variable room_;     // for Finish: room in the queue
  std::deque<std::pair<size_t, PendingReplace>> queue_;
  size_t most_;
  bool closing_ = false;
  std::vector<std::pair<size_t, std::string>> failures_;
  std::vector<std::thread> threads_;
};

}  // namespace vellomir
