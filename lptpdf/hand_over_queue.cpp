/*
 * Passes jobs from the reading side to the hand-over; one mutex guards the deque and the closed
 * flag, and a condition variable wakes whoever waits in Pop.
 */
#include "lptpdf/hand_over_queue.h"

#include <utility>

namespace lptpdf {

void HandOverQueue::Push(std::string job) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  changed_.notify_one();
}

void HandOverQueue::Close() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

std::optional<std::string> HandOverQueue::Pop() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return closed_ || !jobs_.empty(); });
  // Empty after the wait can only mean closed.
  if (jobs_.empty()) return std::nullopt;
  std::string job = std::move(jobs_.front());
  jobs_.pop_front();
  return job;
}

}  // namespace lptpdf
