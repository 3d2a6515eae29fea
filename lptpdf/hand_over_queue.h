#pragma once
// The jobs read whole, in the order read, from the reading of the pipe to the hand-over,
// which runs beside it, so that the reading never waits for a print queue.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace lptpdf {

class HandOverQueue {
 public:
  void Push(std::string job);
  // No more jobs come; those waiting are still given.
  void Close();
  // The next job, once there is one; none when closed and empty.
  std::optional<std::string> Pop();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> jobs_;
  bool closed_ = false;
};

}  // namespace lptpdf
