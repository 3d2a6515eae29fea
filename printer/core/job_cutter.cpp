/*
 * Gathers bytes in pending_ until a reset after text, or Flush, ends a job; scanned_ marks how far
 * they have been examined, so each Feed resumes where the last one stopped.
 */
#include "printer/core/job_cutter.h"

#include <cstdint>

#include "printer/core/escp_codes.h"

namespace printer {

std::vector<std::string> JobCutter::Feed(std::string_view bytes) {
  std::vector<std::string> jobs;
  pending_ += bytes;
  while (scanned_ < pending_.size()) {
    const auto byte = static_cast<std::uint8_t>(pending_[scanned_]);
    if (!IsControlByte(byte)) {
      holds_text_ = true;
      ++scanned_;
      continue;
    }
    const CodeSpan span = MeasureCode(std::string_view(pending_).substr(scanned_));
    // scanned_ stays at the code's start, so the next Feed measures it again with more bytes.
    if (!span.complete) break;  // the rest of the code is still to come
    if (holds_text_ && span.length == 2 && pending_[scanned_] == kEsc && pending_[scanned_ + 1] == '@') {
      jobs.push_back(pending_.substr(0, scanned_));
      // The reset stays at the head of pending_ and opens the next job; the scan then steps over
      // it.
      pending_.erase(0, scanned_);
      scanned_ = 0;
      holds_text_ = false;
    }
    scanned_ += span.length;
  }
  return jobs;
}

std::optional<std::string> JobCutter::Flush() {
  if (!holds_text_) return std::nullopt;
  std::string job;
  job.swap(pending_);
  scanned_ = 0;
  holds_text_ = false;
  return job;
}

std::vector<std::string> CutJobs(std::string_view stream) {
  JobCutter cutter;
  std::vector<std::string> jobs = cutter.Feed(stream);
  if (auto last = cutter.Flush()) jobs.push_back(std::move(*last));
  return jobs;
}

}  // namespace printer
