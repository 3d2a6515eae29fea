#pragma once
// The reading side of the serving printer: the pipe's bytes cut into jobs and written
// into the spool as they come, each job queued for its hand-over the moment it is whole.
// It never waits for anything but the spool's own writes. What the spool had no room
// for is kept in hand, in order, and written first once there is room.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "lptpdf/hand_over_queue.h"
#include "lptpdf/spool.h"
#include "printer/core/job_cutter.h"

namespace lptpdf {

class JobReader {
 public:
  JobReader(JobStore& store, HandOverQueue& queue) : store_(store), queue_(queue) {}

  // Queues what a stopped server left in the spool; a job it was still reading is cut
  // into its jobs anew. Gives the number of jobs queued.
  int TakeLeftOver();

  // Each throws NotNow when the spool has no room; what was taken stays in hand.
  void Take(std::string_view bytes);
  // A quiet spell: the job in hand, when it holds text, is whole.
  void EndJob();
  // The stream's end: the job in hand is whole, or dropped when it holds no text.
  void Finish();
  // Writes what is in hand into the spool; throws NotNow while it still has no room.
  void WriteBacklog();

  bool HoldsText() const { return cutter_.HoldsText(); }
  // Bytes read that wait for room in the spool.
  bool Backlogged() const { return !backlog_.empty(); }

 private:
  // Bytes for the job being read, and whether the job is whole after them.
  struct Step {
    std::string bytes;
    bool completes = false;
  };

  JobStore& store_;
  HandOverQueue& queue_;
  printer::JobCutter cutter_;
  std::deque<Step> backlog_;
  std::size_t in_hand_ = 0;  // bytes of the job in hand in the spool or in the backlog
  int queued_ = 0;
};

}  // namespace lptpdf
