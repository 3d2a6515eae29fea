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
  // are there already.
  for (const std::string& job : cutter_.Feed(bytes)) {
    store_.Append(std::string_view(job).substr(in_hand_));
    Queue();
  }
  const std::string_view settled = cutter_.Settled();
  store_.Append(settled.substr(in_hand_));
  in_hand_ = settled.size();
}

void JobReader::EndJob() {
  if (const auto job = cutter_.Flush()) {
    store_.Append(std::string_view(*job).substr(in_hand_));
    Queue();
  }
}

void JobReader::Finish() {
  EndJob();
  if (in_hand_ > 0) store_.Discard();
  cutter_ = printer::JobCutter{};
  in_hand_ = 0;
}

void JobReader::Queue() {
  queue_.Push(store_.Complete());
  ++queued_;
  in_hand_ = 0;
}

}  // namespace lptpdf
