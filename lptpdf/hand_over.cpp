/*
 * Takes one spooled job through rendering, delivery and removal. The PDF is built in memory first,
 * so the outlet sees it only when it is whole, and the job's file goes only after the PDF was
 * delivered or kept. A failure at one of these steps is caught and worded into the log line, so
 * that one bad job does not stop the next.
 */
#include "lptpdf/hand_over.h"

#include <sstream>
#include <stdexcept>

namespace lptpdf {
namespace {

std::string Pages(int pages) { return std::to_string(pages) + (pages == 1 ? " page" : " pages"); }

}  // namespace

void HandOver::Hand(const std::string& job) {
  ++number_;
  // The line's time is when the job was done with.
  const auto log = [&](const std::string& line) {
    port_.Log(port_.Now() + " job " + std::to_string(number_) + ": " + line);
  };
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
    line = Pages(summary.pages) + ", " + outlet_.Deliver(pdf);
    if (summary.skipped_codes > 0) line += " (" + std::to_string(summary.skipped_codes) + " codes skipped)";
  } catch (const std::exception& refusal) {
    // The job counts as failed even if Keep then saves its PDF.
    ++failed_;
    line = std::string("failed: ") + refusal.what();
    try {
      line += "; kept as " + store_.Keep(job, pdf);
    } catch (const std::exception& failure) {
      log(line + "; cannot be kept (" + failure.what() + "): left in the spool as " + job);
      return;
    }
  }
  // A job that was delivered but cannot be removed does not count as failed.
  try {
    store_.Remove(job);
  } catch (const std::exception& failure) {
    line += std::string("; ") + failure.what() + ": it is handed over again at the next start";
  }
  log(line);
}

}  // namespace lptpdf
