#include "lptpdf/hand_over.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace lptpdf {
namespace {

std::string Pages(int pages) { return std::to_string(pages) + (pages == 1 ? " page" : " pages"); }

// The rest before the job refused for now is offered again: from two seconds, twice as
// long each time, to two minutes at most, so that a server back soon gets its job soon
// and one away for hours is asked thirty times an hour.
constexpr int kFirstRetryMs = 2000;
constexpr int kLongestRetryMs = 120000;

}  // namespace

void HandOver::Hand(const std::string& job) {
  ++number_;
  // The line's time is when the job was done with.
  const auto log = [&](const std::string& line) {
    port_.Log(port_.Now() + " job " + std::to_string(number_) + ": " + line);
  };
  // Handed over already by a server stopped before it took the job out: never twice.
  if (const auto before = outlet_.DeliveredBefore(job)) {
    std::string line = "handed over before the last stop (" + *before + "): not again";
    try {
      store_.Remove(job);
    } catch (const std::exception& failure) {
      line += std::string("; ") + failure.what();
    }
    log(line);
    return;
  }
  std::string pdf;
  printer::JobSummary summary;
  try {
    std::ostringstream document;
    summary = RenderJobs({store_.Bytes(job)}, state_, typesetting_, document);
    pdf = document.str();
  } catch (const std::exception& failure) {
    ++failed_;
    log(std::string("failed: ") + failure.what() + "; left in the spool as " + job);
    return;
  }

  std::string line;
  try {
    line = Pages(summary.pages) + ", " + DeliverOnceTaken(pdf, job, log);
    if (summary.skipped_codes > 0) line += " (" + CodesSkipped(summary.skipped_codes) + ")";
  } catch (const NotNow& away) {
    // Told to stop while it waited: the job is the next start's.
    log(std::string("not handed over (") + away.what() + "): left in the spool as " + job + " for the next start");
    return;
  } catch (const std::exception& refusal) {
    ++failed_;
    line = std::string("failed: ") + refusal.what();
    try {
      line += "; kept as " + store_.Keep(job, pdf);
    } catch (const std::exception& failure) {
      log(line + "; cannot be kept (" + failure.what() + "): left in the spool as " + job);
      return;
    }
  }
  try {
    store_.Remove(job);
  } catch (const std::exception& failure) {
    line += std::string("; ") + failure.what() + ": it is handed over again at the next start";
  }
  log(line);
}

std::string HandOver::DeliverOnceTaken(const std::string& pdf, const std::string& job,
                                       const std::function<void(const std::string&)>& log) {
  int wait_ms = kFirstRetryMs;
  for (bool first = true;; first = false) {
    try {
      return outlet_.Deliver(pdf, job);
    } catch (const NotNow& away) {
      if (first) log(std::string("waits: ") + away.what() + "; offered again until it is taken");
      if (!port_.RestBeforeRetry(wait_ms)) throw;
      wait_ms = std::min(wait_ms * 2, kLongestRetryMs);
    }
  }
}

}  // namespace lptpdf
