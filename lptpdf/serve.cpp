/*
 * Cuts the port's bytes into jobs and hands each job's PDF to the outlet. Serve prints what was
 * collected first, then feeds each read to the cutter and passes the finished jobs to one
 * JobPrinter. A quiet spell or the end of reading flushes what the cutter still holds.
 */
#include "lptpdf/serve.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lptpdf/render_jobs.h"
#include "printer/core/job_cutter.h"

namespace lptpdf {
namespace {

class JobPrinter {
 public:
  JobPrinter(SpoolPort& port, JobOutlet& outlet, const printer::Paper& paper)
      : port_(port), outlet_(outlet), paper_(paper) {}

  void Print(const std::string& job) {
    // Counted before the try, so a failed job uses up a number too.
    ++number_;
    const std::string stamp = port_.Now() + " job " + std::to_string(number_) + ": ";
    try {
      // The PDF is built whole in memory, so a job that fails while rendering delivers nothing.
      std::ostringstream pdf;
      const auto summary = RenderJobs({job}, state_, paper_, pdf);
      std::string line = stamp + std::to_string(summary.pages) + (summary.pages == 1 ? " page, " : " pages, ") +
                         outlet_.Deliver(pdf.str());
      if (summary.skipped_codes > 0) line += " (" + std::to_string(summary.skipped_codes) + " codes skipped)";
      port_.Log(line);
    } catch (const std::exception& failure) {
      ++failed_;
      port_.Log(stamp + "failed: " + failure.what());
    }
  }

  int failed() const { return failed_; }

 private:
  SpoolPort& port_;
  JobOutlet& outlet_;
  const printer::Paper& paper_;
  printer::PrinterState state_;
  int number_ = 0;
  int failed_ = 0;
};

}  // namespace

int Serve(SpoolPort& port, JobOutlet& outlet, const printer::Paper& paper, int quiet_ms) {
  JobPrinter printer(port, outlet, paper);
  for (const std::string& job : printer::CutJobs(port.Collected())) printer.Print(job);

  printer::JobCutter cutter;
  for (;;) {
    // Only text in hand limits the wait: a pause of `quiet_ms` then ends the job.
    const auto bytes = port.Read(cutter.HoldsText() ? quiet_ms : -1);
    if (!bytes) break;
    if (bytes->empty()) {
      if (auto job = cutter.Flush()) printer.Print(*job);
      continue;
    }
    for (const std::string& job : cutter.Feed(*bytes)) printer.Print(job);
  }
  if (auto job = cutter.Flush()) printer.Print(*job);
  return printer.failed();
}

}  // namespace lptpdf
