#include "lptpdf/job_reader.h"

namespace lptpdf {

int JobReader::TakeLeftOver() {
  const int before = queued_;
  for (const JobStore::Left& left : store_.LeftOver()) {
    if (left.whole) {
      queue_.Push(left.job);
      ++queued_;
      continue;
    }
    Take(store_.Bytes(left.job));
    Finish();
    store_.Remove(left.job);
  }
  return queued_ - before;
}

void JobReader::Take(std::string_view bytes) {
  // Only bytes surely of the job in hand go into its file: the first `in_hand_` of each
  // are on their way there already.
  for (const std::string& job : cutter_.Feed(bytes)) {
    backlog_.push_back({job.substr(in_hand_), true});
    in_hand_ = 0;
  }
  const std::string_view settled = cutter_.Settled();
  if (settled.size() > in_hand_) backlog_.push_back({std::string(settled.substr(in_hand_)), false});
  in_hand_ = settled.size();
  WriteBacklog();
}

void JobReader::EndJob() {
  if (const auto job = cutter_.Flush()) {
    backlog_.push_back({job->substr(in_hand_), true});
    in_hand_ = 0;
  }
  WriteBacklog();
}

void JobReader::Finish() {
  EndJob();
  if (in_hand_ > 0) store_.Discard();
  cutter_ = printer::JobCutter{};
  in_hand_ = 0;
}

void JobReader::WriteBacklog() {
  while (!backlog_.empty()) {
    Step& step = backlog_.front();
    if (!step.bytes.empty()) {
      store_.Append(step.bytes);
      step.bytes.clear();  // in the spool: a retry after a full disk only completes
    }
    if (step.completes) {
      queue_.Push(store_.Complete());
      ++queued_;
    }
    backlog_.pop_front();
  }
}

}  // namespace lptpdf
