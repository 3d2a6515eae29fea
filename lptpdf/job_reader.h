#pragma once
// The reading side of the serving printer: the pipe's bytes cut into jobs and written
// into the spool as they come, each job queued for its hand-over the moment it is whole.
// It never waits for anything but the spool's own writes.

#include <cstddef>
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

  void Take(std::string_view bytes);
  // A quiet spell: the job in hand, when it holds text, is whole.
  void EndJob();
  // The stream's end: the job in hand is whole, or dropped when it holds no text.
  void Finish();

  bool HoldsText() const { return cutter_.HoldsText(); }

 private:
  void Queue();

  JobStore& store_;
  HandOverQueue& queue_;
  printer::JobCutter cutter_;
  std::size_t in_hand_ = 0;  // bytes of the job in hand in the spool already
  int queued_ = 0;
};

}  // namespace lptpdf
