#pragma once
// One job from the spool to paper: printed as a PDF, handed to the outlet, and only then
// taken out of the spool. A job the outlet refuses for now (the print server is away)
// is offered again, ever less often, until it is taken; one it refuses for good is kept
// as a PDF beside the pipe; one that cannot be kept or printed at all stays in the spool
// for the next start. One line of log a job, whatever became of it, and one when it
// first waits.

#include <functional>
#include <string>

#include "lptpdf/render_jobs.h"
#include "lptpdf/spool.h"
#include "printer/core/escp_interpreter.h"

namespace lptpdf {

class HandOver {
 public:
  HandOver(SpoolPort& port, JobStore& store, JobOutlet& outlet, const Typesetting& typesetting)
      : port_(port), store_(store), outlet_(outlet), typesetting_(typesetting) {}

  void Hand(const std::string& job);

  // The jobs that did not reach the outlet.
  int failed() const { return failed_; }

 private:
  // The outlet's answer, once it takes the job; throws its refusal for good, or NotNow
  // when the printer is told to stop while the job waits.
  std::string DeliverOnceTaken(const std::string& pdf, const std::string& job,
                               const std::function<void(const std::string&)>& log);

  SpoolPort& port_;
  JobStore& store_;
  JobOutlet& outlet_;
  const Typesetting& typesetting_;
  // The type, styles and spacing carry over from one job to the next, as in the printer.
  printer::PrinterState state_;
  int number_ = 0;
  int failed_ = 0;
};

}  // namespace lptpdf
